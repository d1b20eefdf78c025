using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A boss encounter on a trigger: the hero walking in locks his controls, the boss is revealed
    // and its introduction played (a chart and a camera of its own), then the controls come back,
    // the boss starts its fight and, once it is dead, the area opens. Online in co-op play the start
    // and the end come from the server. The director advances only while the encounter phase of the
    // world state is 1 (0 not started, 1 running, 2 may start again, 3 area opened).
    public class EncounterDirector : MonoBehaviour
    {
        const string kLog = "EncounterDirector: ";
        const int kAchievement = 40;
        // Without the introduction's end it is taken as over after this long.
        public const float IntroTimeout = 8f;

        public Behaviour introCamera;
        public GameObject introObject;
        public EncounterState current;
        public WorldState worldState;
        public bool idle = true;
        public bool introDone;
        // The main camera, switched back on when the introduction's camera goes off.
        public Camera mainCamera;
        // The hero came in before the level's boss entered play (its bundle loading, or a group
        // the server never fills, as in a versus game resumed into the level): the encounter
        // begins once a boss is there while he still stands inside, and not before, or it would
        // lock him out for the introduction's time-out and start a fight against no one.
        public bool waitingForBoss;

        public static EncounterIdleState IdleState;
        public static EncounterLockState LockState;
        public static EncounterIntroState IntroState;
        public static EncounterReleaseState ReleaseState;
        public static EncounterFightState FightState;
        // The director last started: the one the introduction's end and the server's start reach.
        public static EncounterDirector Current;

        static GameApp App { get { return GameApp.Instance; } }

        void Start()
        {
            IdleState = new EncounterIdleState();
            LockState = new EncounterLockState(this);
            IntroState = new EncounterIntroState(this);
            ReleaseState = new EncounterReleaseState();
            FightState = new EncounterFightState(this);
            Current = this;
            mainCamera = Camera.main;
            worldState = App.GetWorldState();
            switch (worldState.EncounterPhase)
            {
                case 1:
                    idle = false;
                    break;
                case 3:
                    idle = true;
                    WorldState.OpenAreaObjects();
                    break;
                default:
                    idle = true;
                    break;
            }
            SetState(IdleState);
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
        }

        public void SetState(EncounterState s)
        {
            Debug.Log(kLog + "state " + (s != null ? s.GetType().Name : "none"));
            current = s;
            if (s != null)
                s.Enter();
        }

        void Update()
        {
            if (waitingForBoss)
                WaitForBoss();
            if (worldState == null || worldState.EncounterPhase != 1 || current == null)
                return;
            current.Tick();
            if (current.HasNext())
                SetState(current.Next);
        }

        void OnTriggerEnter(Collider c)
        {
            Debug.Log(kLog + "entered by " + (c != null ? c.name : "nothing"));
            LocalHero hero = worldState != null ? worldState.LocalPlayer : null;
            Debug.Log(kLog + "hero state " + (hero != null && hero.state != null ? hero.state.GetType().Name : "none"));
            int phase = worldState != null ? worldState.EncounterPhase : 1;
            if (phase != 0 && phase != 2)
                return;
            // Only a player walks in: a chest's drops rolling over the trigger's edge started a
            // fight before the boss was there.
            if (c == null || c.gameObject.layer != LayerNumbers.playerBodyLayer)
                return;
            Debug.Log(kLog + "encounter asked by " + (c != null ? c.gameObject.name : ""));
            if (FirstBoss() == null)
            {
                if (!waitingForBoss)
                    Debug.Log(kLog + "no boss in play yet; the encounter waits for it");
                waitingForBoss = true;
                return;
            }
            Ask(hero);
        }

        void WaitForBoss()
        {
            LocalHero hero = worldState != null ? worldState.LocalPlayer : null;
            Collider area = GetComponent<Collider>();
            int phase = worldState != null ? worldState.EncounterPhase : 1;
            if (hero == null || hero.transform == null || area == null || (phase != 0 && phase != 2))
            {
                waitingForBoss = false;
                return;
            }
            Bounds b = area.bounds;
            Vector3 p = hero.Position;
            if (p.x < b.min.x || p.x > b.max.x || p.z < b.min.z || p.z > b.max.z)
            {
                waitingForBoss = false;
                Debug.Log(kLog + "the hero left before a boss came");
                return;
            }
            if (FirstBoss() == null)
                return;
            waitingForBoss = false;
            Debug.Log(kLog + "a boss came; the encounter begins");
            Ask(hero);
        }

        // Online in co-op play the server is asked, and its answer begins the encounter on every
        // client; otherwise it begins here.
        void Ask(LocalHero hero)
        {
            NetSessionState session = App.netSession;
            if (session.IsOnline() && session.IsCoopMode())
            {
                if (App.netClient != null && hero != null)
                    App.netClient.Send(new SceneStatusRequest(hero.playerId, 0, 1, worldState.levelId, 0));
                return;
            }
            worldState.EncounterPhase = 1;
            Debug.Log(kLog + "encounter begins");
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAchievement, 0));
            BeginEncounter();
        }

        // The server's answer to a room member's request (179 with the running phase), on every
        // client in the level: the encounter starts as the trigger starts it offline. The phase is
        // set here, as the director advances only while it is 1; while the encounter runs, the
        // area is open or the level has no director, the answer does nothing.
        public static void BeginOnline()
        {
            BeginCurrent("the server's answer");
        }

        // A player who entered the room's shared encounter by invitation joins it where it stands.
        // Without a boss in play it waits for her walking in, as the trigger does: beginning it
        // now would lock her out for the introduction's time-out before a fight against no one.
        public static void EnterFollowUp()
        {
            if (FirstBoss() == null)
            {
                Debug.Log(kLog + "entered by invitation, no boss in play yet");
                return;
            }
            BeginCurrent("entered by invitation");
        }

        static void BeginCurrent(string why)
        {
            EncounterDirector director = Current;
            WorldState world = director != null ? director.worldState : null;
            if (world == null || world.EncounterPhase != 0 && world.EncounterPhase != 2)
                return;
            world.EncounterPhase = 1;
            Debug.Log(kLog + "encounter begins, " + why);
            director.BeginEncounter();
        }

        public void BeginEncounter()
        {
            SetState(LockState);
            App.netSession.matchState = 1;
        }

        // The introduction's chart has run to its end.
        public void OnIntroDone()
        {
            introDone = true;
        }

        // The hero's controls, held while the introduction plays.
        // The hero's controls and the battle HUD's controls go together: the HUD's display mode is
        // 2 (its controls put away) while paused, 1 after.
        public static void PauseControls(bool paused)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud != null)
            {
                if (paused)
                    hud.RequestDeactivate();
                else
                    hud.RequestActivate();
            }
            WorldState world = App.GetWorldState();
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (hero != null && hero.controller != null)
                hero.controller.paused = paused;
        }

        // The level's bosses, in the level's order; the list is reused by the next call.
        static List<BossEnemy> Bosses()
        {
            s_Bosses.Clear();
            LevelContext context = App.levelContext;
            if (context != null)
                foreach (Enemy e in context.enemies.Values)
                {
                    var boss = e as BossEnemy;
                    if (boss != null && e.IsBossKind())
                        s_Bosses.Add(boss);
                }
            return s_Bosses;
        }

        static readonly List<BossEnemy> s_Bosses = new List<BossEnemy>();

        // The first boss among the level's enemies, or null.
        public static BossEnemy FirstBoss()
        {
            List<BossEnemy> bosses = Bosses();
            return bosses.Count > 0 ? bosses[0] : null;
        }

        // Every boss of the level comes out with the introduction, not the first alone.
        public static void RevealAll()
        {
            foreach (BossEnemy boss in Bosses())
                boss.Reveal();
        }

        // Every boss of the level starts its fight as the introduction ends.
        public static void StartFights()
        {
            foreach (BossEnemy boss in Bosses())
                boss.StartFight();
        }

        // A boss of the level still fighting, or null once each is dead.
        public static BossEnemy LiveBoss()
        {
            foreach (BossEnemy boss in Bosses())
                if (boss.state != Enemy.DeadState && boss.state != Enemy.RemovedState && boss.Health > 0)
                    return boss;
            return null;
        }

        public void SwitchToMainCamera()
        {
            if (introCamera != null)
                introCamera.enabled = false;
            if (mainCamera != null)
                mainCamera.enabled = true;
        }
    }

    // A state of the encounter: it names the state to go to next, null to stay.
    public class EncounterState
    {
        public EncounterState next;
        public bool finished;

        public EncounterState Next { get { return next; } set { next = value; } }
        public bool Finished { get { return finished; } set { finished = value; } }

        public virtual void Tick() { }
        public virtual void OnEnter() { }

        public void Enter()
        {
            finished = false;
            next = null;
            OnEnter();
        }

        public void Finish()
        {
            finished = true;
        }

        public bool HasNext()
        {
            return next != null;
        }
    }

    public class EncounterIdleState : EncounterState
    {
    }

    public class EncounterLockState : EncounterState
    {
        public EncounterDirector director;

        public EncounterLockState(EncounterDirector director)
        {
            this.director = director;
        }

        public override void OnEnter()
        {
            director.introDone = false;
        }

        public override void Tick()
        {
            EncounterDirector.PauseControls(true);
            next = EncounterDirector.IntroState;
        }
    }

    public class EncounterIntroState : EncounterState
    {
        const string kIntroEvent = "IntroStart";

        public EncounterDirector director;
        public bool introStarted;
        public float enteredAt;

        public EncounterIntroState(EncounterDirector director)
        {
            this.director = director;
        }

        public override void OnEnter()
        {
            if (director.introCamera != null)
                director.introCamera.enabled = true;
            director.idle = false;
            introStarted = false;
            enteredAt = Time.time;
        }

        public override void Tick()
        {
            if (!introStarted)
            {
                BossEnemy boss = EncounterDirector.FirstBoss();
                if (boss != null)
                {
                    introStarted = true;
                    EncounterDirector.RevealAll();
                    var chart = director.introObject != null ? director.introObject.GetComponent<TarneKits.StatechartFSM>() : null;
                    if (chart != null)
                        chart.SendEvent(kIntroEvent);
                    else
                        director.introDone = true;
                }
            }
            // Nothing may ever end the introduction: it is not waited for without end.
            if (!director.introDone && Time.time - enteredAt > EncounterDirector.IntroTimeout)
            {
                Debug.LogWarning("EncounterDirector: no end of the introduction after " + EncounterDirector.IntroTimeout + " s; going on");
                director.introDone = true;
            }
            if (director.introDone)
            {
                director.SwitchToMainCamera();
                next = EncounterDirector.ReleaseState;
            }
        }
    }

    public class EncounterReleaseState : EncounterState
    {
        public override void Tick()
        {
            EncounterDirector.PauseControls(false);
            EncounterDirector.StartFights();
            next = EncounterDirector.FightState;
        }
    }

    public class EncounterFightState : EncounterState
    {
        public EncounterDirector director;
        public BossEnemy boss;

        public EncounterFightState(EncounterDirector director)
        {
            this.director = director;
        }

        public override void OnEnter()
        {
            boss = EncounterDirector.FirstBoss();
        }

        public override void Tick()
        {
            if (boss == null)
            {
                Debug.LogError("EncounterDirector: a fight without a boss; back to idle");
                next = EncounterDirector.IdleState;
                return;
            }
            // The area opens once the last of the level's bosses is dead.
            if (boss.state == Enemy.DeadState || boss.state == Enemy.RemovedState)
            {
                BossEnemy other = EncounterDirector.LiveBoss();
                if (other != null)
                {
                    boss = other;
                    return;
                }
                if (GameApp.Instance.netSession.IsOffline())
                    GameApp.Instance.GetWorldState().ActivateArea();
                next = EncounterDirector.IdleState;
            }
            else if (GameApp.Instance.netSession.matchState == 0)
                next = EncounterDirector.IdleState;
        }
    }
}
