using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The home leg in Area1 (setting demo.home 1): the veteran learns Searing Rounds in the skill
    // tree by taps (SummonTreeTaps.Searing); then the move stick walks her through the gap in the
    // east wall into the outpost, among its champion troopers and picket, and a shot of hers wakes
    // them; the champions' weapons are told, and the foe her shot sears glows with the burn (the
    // game's line "enemy ... tinted"). Once they have come at her she walks back out of
    // the gap and on towards her start, lingering on the way, past their short leash: each foe that
    // follows her beyond it gives up and runs home, where it stands whole again (the game's own
    // lines: "enemy ... gives up and walks home", "enemy ... is home, whole again"). Each step is
    // told ("home: ..."). The co-op home leg (demo.coop.home) walks the same way in a room the co-op
    // step made, the demo peer beside her and no skill learned first: her shot makes her the first
    // in each foe's fight, so her client decides for them, sends each return home whole (187) and
    // the picket diver's wind-up to its charge. Then she walks into the spawn area, out past its short
    // release and in again: its groups, known to the room already, come back at the room's word (the
    // game's line "enemies: group ... active again ..., the room asked"). Those lines begin
    // "co-op home: ". Before the walk in that leg she buys the armoury's element pistol by the
    // shop's taps and drags it onto the hand's place; her shot then holds until a foe carries its
    // effect, whose ticks her client reports to the room (the game's line "enemy ... burn ticks
    // ... reported to the room"), and the leg fails unless one did.
    public sealed class HomeDemoStep : MonoBehaviour
    {
        const string kZone = "OutpostZone";
        // Along z -1, clear of the raised floor's ranged zone (z -13 to -4) and the ambush (z 2 to 8).
        static readonly Vector3[] kIn = { new Vector3(14f, 0f, -1f), new Vector3(26f, 0f, -1f), new Vector3(40f, 0f, -1f) };
        // Where she lingers on the way out for the foes to come after her: just outside the gap, for
        // those that walk; then under the raised floor's flight surface, beyond the drone's firing
        // range, so that it flies after her. Last, beyond 30 m of every home: an idle foe there does
        // not wake to her again.
        static readonly Vector3[] kStops = { new Vector3(27f, 0f, -1f), new Vector3(17f, 0f, -1f), new Vector3(4f, 0f, -8f) };
        const float kReach = 1f;
        // Seconds of the shot that wakes the outpost, after it for the foes to come at her, at each
        // stop on the way out, and the most a walk or the returns may take.
        const float kShotSeconds = 0.6f;
        // The most the co-op shot is held for the element pistol's effect to take.
        const float kBurnSeconds = 2.5f;
        const float kDrawSeconds = 3f;
        const float kLingerSeconds = 8f;
        const float kWalkSeconds = 40f;
        const float kHomeSeconds = 45f;
        // The co-op leg's visit of the spawn area: in by its south edge clear of the ambush (x 16 to
        // 20), out beyond the edge (z 5) for longer than the area's release, and in again.
        const string kSpawnZone = "SpawnZone";
        static readonly Vector3[] kIntoSpawnArea = { new Vector3(4f, 0f, -1f), new Vector3(4f, 0f, 2f), new Vector3(0f, 0f, 8f) };
        static readonly Vector3[] kOutOfSpawnArea = { new Vector3(4f, 0f, 2f), new Vector3(4f, 0f, -1f) };
        static readonly Vector3[] kBackIntoSpawnArea = { new Vector3(4f, 0f, 2f), new Vector3(0f, 0f, 8f) };
        const float kSpawnSeconds = 20f;

        enum Phase { Waiting, Learning, Entering, Drawing, Leaving, Lingering, Away, Visiting, Released, Revisiting, Done }

        Phase phase = Phase.Waiting;
        StickWalk thumbs;
        SummonTreeTaps taps;
        float since;
        // The stop of kStops she walks to or lingers at.
        int stop;
        readonly HashSet<Enemy> m_Told = new HashSet<Enemy>();
        // Whether a foe seared by her shot was told.
        bool m_Seared;
        // The co-op leg's element pistol in hand, and the first foe it left ticking told.
        bool m_ElementHeld;
        bool m_Burning;
        readonly HashSet<Enemy> m_Left = new HashSet<Enemy>();
        readonly HashSet<Enemy> m_Home = new HashSet<Enemy>();
        readonly List<Enemy> m_Foes = new List<Enemy>();
        // How many foes the outpost's spawn points make.
        int expected;
        // The co-op leg's instance: it walks in at once, and the leg waits for Over.
        bool online;
        string log = "home: ";
        bool m_WindUpTold;
        // Foes home whole whose return her client decided.
        int m_HomeDecided;
        // The spawn area's first spawn point, whose state tells its groups' coming and going.
        EnemySpawnPointScript m_SpawnPoint;

        public bool Over { get { return phase == Phase.Done; } }
        public string Failure { get; private set; }

        public static bool CoopEnabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopHome, "0") == "1"; }
        }

        // The walk for the co-op leg, on its carrier and with its thumbs.
        public static HomeDemoStep Online(GameObject carrier, StickWalk thumbs)
        {
            HomeDemoStep step = carrier.AddComponent<HomeDemoStep>();
            step.online = true;
            step.log = "co-op home: ";
            step.thumbs = thumbs;
            return step;
        }

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoHome, "0") == "1"; }
        }

        void Start()
        {
            if (online)
            {
                phase = Phase.Learning;
                StartCoroutine(Arm());
                return;
            }
            enabled = Enabled;
            if (!enabled)
                return;
            thumbs = gameObject.AddComponent<StickWalk>();
            taps = new SummonTreeTaps("home: ", thumbs);
        }

        // The armoury's element pistol bought and dragged onto place 0, then the walk in.
        IEnumerator Arm()
        {
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            short prefix = GameLiterals.ItemScreens.ArmouryElementPrefix;
            bool[] open = new bool[1];
            yield return StartCoroutine(ArmouryTaps.OpenShop(this, log, open));
            int[] page = new int[1];
            if (open[0])
                yield return StartCoroutine(ArmouryTaps.ToArmoury(this, log, page));
            string[] bought = new string[1];
            if (open[0] && page[0] != ArmouryTaps.Failed)
                yield return StartCoroutine(ArmouryTaps.BuyAndClose(this, hero, ArmouryTaps.CellWithPrefix(ItemBag.kArmourySection, prefix), log, bought));
            if (bought[0] == null)
            {
                Fail("no element pistol bought from the armoury");
                yield break;
            }
            yield return StartCoroutine(ArmouryTaps.OntoPlace(this, hero, ArmouryTaps.SlotWithPrefix(hero.data.itemBag, prefix), 0, log));
            Weapon weapon = hero.currentWeapon;
            m_ElementHeld = weapon != null && weapon.ElementLevel3 > 0;
            if (!m_ElementHeld)
            {
                Fail("the armoury's element pistol did not come into the hand, holding " + hero.HeldModel);
                yield break;
            }
            FlowLog.Write(log + "holding the armoury's " + bought[0] + ", element 3 at level " + weapon.ElementLevel3);
            thumbs.WalkAlong(kIn, kReach);
            Go(Phase.Entering, "through the gap in the east wall into the outpost, in the room");
        }

        IEnumerator Learn()
        {
            for (int i = 0; i < 30; ++i)
                yield return null;
            IEnumerator learn = taps.Learn(SummonTreeTaps.Searing, SummonTreeTaps.SearingPointsBought);
            while (learn.MoveNext())
                yield return learn.Current;
            if (taps.failed)
            {
                phase = Phase.Done;
                enabled = false;
                yield break;
            }
            thumbs.WalkAlong(kIn, kReach);
            Go(Phase.Entering, "through the gap in the east wall into the outpost");
        }

        // The outpost's foes in play, alive; counts what its points make.
        List<Enemy> Foes()
        {
            m_Foes.Clear();
            expected = 0;
            GameObject area = GameObject.Find(kZone);
            BundleZone zone = area == null ? null : area.GetComponent<BundleZone>();
            WorldState world = GameApp.Instance.worldState;
            if (zone == null || world == null)
                return m_Foes;
            foreach (GameObject group in zone.spawnGroups)
            {
                EnemySpawnPointScript point = group == null ? null : group.GetComponent<EnemySpawnPointScript>();
                if (point == null)
                    continue;
                foreach (EnemySpawnEntry entry in point.entries)
                    expected += entry.count;
                foreach (Enemy e in world.GetCurrentSceneList(point.groupId).Values)
                    if (e != null && e.isActive && e.Health > 0)
                        m_Foes.Add(e);
            }
            return m_Foes;
        }

        void Go(Phase next, string line)
        {
            phase = next;
            since = Time.time;
            FlowLog.Write(log + line);
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null || phase == Phase.Done || !WorldSceneController.IsReady)
                return;
            if (hero.state == Player.DeadState)
            {
                Fail("the hero fell in " + phase);
                return;
            }
            List<Enemy> foes = phase == Phase.Waiting || phase == Phase.Learning ? m_Foes : Foes();
            foreach (Enemy e in foes)
                Watch(e);
            switch (phase)
            {
                case Phase.Waiting:
                    if (hero.state == Player.IdleState && Input.touchCount == 0)
                    {
                        phase = Phase.Learning;
                        StartCoroutine(Learn());
                    }
                    break;
                case Phase.Entering:
                    if (Time.time - since > kWalkSeconds)
                        Fail("still walking in at " + hero.Position);
                    else if (!thumbs.Walking && FlatDistance(hero.Position, kIn[kIn.Length - 1]) > 2f * kReach)
                        // Held up on the way (the zone's foes coming into play, a body): on again.
                        thumbs.WalkTo(kIn[kIn.Length - 1], kReach);
                    else if (!thumbs.Walking && foes.Count == expected)
                    {
                        // A shot heard within 30 m wakes them, whichever way they face.
                        thumbs.HoldAttack();
                        Go(Phase.Drawing, "in the outpost at " + Rounded(hero.Position) + " among its " + foes.Count + " foes; a shot wakes them");
                    }
                    break;
                case Phase.Drawing:
                    if (thumbs.AttackHeld && Time.time - since > kShotSeconds && (!m_ElementHeld || m_Burning || Time.time - since > kBurnSeconds))
                        thumbs.ReleaseAttack();
                    if (Time.time - since > kDrawSeconds)
                    {
                        stop = 0;
                        thumbs.WalkTo(kStops[0], kReach);
                        Go(Phase.Leaving, Awake(foes) + " of " + foes.Count + " foes awake to her; back out of the gap, drawing them past their leash");
                    }
                    break;
                case Phase.Leaving:
                    if (Time.time - since > kWalkSeconds)
                        Fail("still walking out at " + hero.Position);
                    else if (!thumbs.Walking && stop < kStops.Length - 1)
                        Go(Phase.Lingering, "lingering at " + Rounded(hero.Position) + ", " + Awake(foes) + " foes after her, " + m_Left.Count + " gave up so far");
                    else if (!thumbs.Walking)
                        Go(Phase.Away, "away at " + Rounded(hero.Position) + ", " + Mathf.RoundToInt(NearestHome(foes, hero.Position)) +
                                       " m from the nearest home; " + m_Left.Count + " gave up so far");
                    break;
                case Phase.Lingering:
                    if (Time.time - since > kLingerSeconds)
                    {
                        thumbs.WalkTo(kStops[++stop], kReach);
                        phase = Phase.Leaving;
                        since = Time.time;
                    }
                    break;
                case Phase.Away:
                    if (m_Left.Count > 0 && Time.time - since > kLingerSeconds && AllStill(foes) || Time.time - since > kHomeSeconds)
                        Finish(foes);
                    break;
                case Phase.Visiting:
                    if (Time.time - since > kWalkSeconds)
                        Fail("still walking into the spawn area at " + hero.Position);
                    else if (!thumbs.Walking && m_SpawnPoint.spawnState == 1)
                    {
                        thumbs.WalkAlong(kOutOfSpawnArea, kReach);
                        Go(Phase.Released, "in the spawn area at " + Rounded(hero.Position) + ", group " + m_SpawnPoint.groupId +
                                           " in play; out beyond its edge until the area lets it go");
                    }
                    break;
                case Phase.Released:
                    if (Time.time - since > kWalkSeconds)
                        Fail("group " + m_SpawnPoint.groupId + " still in play at " + hero.Position);
                    else if (!thumbs.Walking && m_SpawnPoint.spawnState == 0)
                    {
                        thumbs.WalkAlong(kBackIntoSpawnArea, kReach);
                        Go(Phase.Revisiting, "at " + Rounded(hero.Position) + " group " + m_SpawnPoint.groupId + " let go; back into the spawn area");
                    }
                    break;
                case Phase.Revisiting:
                    if (Time.time - since > kSpawnSeconds)
                        Fail("group " + m_SpawnPoint.groupId + " not back in play at " + hero.Position);
                    else if (m_SpawnPoint.spawnState == 1)
                    {
                        thumbs.LetGo();
                        phase = Phase.Done;
                        enabled = false;
                        FlowLog.Write(log + "group " + m_SpawnPoint.groupId + " active again as she stands in the spawn area at " + Rounded(hero.Position) +
                                      ", the room asked for its state");
                    }
                    break;
            }
        }

        // The material of a champion's Skin child: the skin takes its bundle's texture on a copy of
        // its own ("... (Instance)"). The texture itself is not read back: one set on a material
        // whose saved properties lack it reads as none.
        static string SkinMaterial(Enemy e)
        {
            Transform skin = e.transform != null ? e.transform.Find(EnemyLiterals.SkinChild) : null;
            Renderer renderer = skin != null ? skin.renderer : null;
            Material material = renderer != null ? renderer.sharedMaterial : null;
            return material != null ? "the material " + material.name : "no skin";
        }

        // Tells a champion's weapon or skin once, and each foe's leaving for home and arrival there.
        void Watch(Enemy e)
        {
            string name = (EnemyType)e.enemyType + " " + e.unitName;
            if (m_Told.Add(e))
            {
                var trooper = e as TrooperBase;
                if (e.IsChampionKind() && trooper != null)
                    FlowLog.Write(log + "the " + name + " carries " + trooper.weaponModelPath);
                else if (e.IsChampionKind())
                    FlowLog.Write(log + "the " + name + " wears " + SkinMaterial(e));
            }
            if (online && !m_Burning && e.elementDots.Count > 0)
            {
                m_Burning = true;
                GameUnit.ElementDotData dot = e.elementDots[0];
                FlowLog.Write(log + "the " + name + " burns online: element " + dot.element + ", " + dot.damagePerTick + " a tick for " + dot.ticksLeft +
                              " ticks, each reported to the room");
            }
            if (!m_Seared && e.tintCounters[0] > 0)
            {
                m_Seared = true;
                FlowLog.Write(log + "the " + name + " glows with the burn, tinted (" + e.tint.r.ToString("0.00") + ", " + e.tint.g.ToString("0.00") + ", " +
                              e.tint.b.ToString("0.00") + ")");
            }
            if (e.state == Enemy.ReturnHomeState && m_Left.Add(e))
                FlowLog.Write(log + "the " + name + " runs home from " + Mathf.RoundToInt(FlatDistance(e.transform.position, e.GetHomePoint())) + " m out");
            else if (m_Left.Contains(e) && e.state != Enemy.ReturnHomeState && m_Home.Add(e))
            {
                FlowLog.Write(log + "the " + name + " is back, " + Mathf.RoundToInt(FlatDistance(e.transform.position, e.GetHomePoint())) +
                              " m from its home, health " + e.Health + " of " + e.maxHealth +
                              (online && e.isAuthority ? ", her client deciding for it: the room told it is whole" : ""));
                if (online && e.isAuthority)
                    ++m_HomeDecided;
            }
            if (online && !m_WindUpTold && e.isAuthority && e.state == EnemyKindL.EnemyKindLState2)
            {
                m_WindUpTold = true;
                FlowLog.Write(log + "the " + name + " winds up to charge at her, her client deciding: the room told of it");
            }
        }

        // The foes out of their idle and wander states: alerted, fighting or on their way.
        static int Awake(List<Enemy> foes)
        {
            int n = 0;
            foreach (Enemy e in foes)
                if (e.state != Enemy.IdleState && e.state != Enemy.WanderState)
                    ++n;
            return n;
        }

        // Every foe that left for home has arrived, and none is on its way.
        bool AllStill(List<Enemy> foes)
        {
            foreach (Enemy e in foes)
                if (e.state == Enemy.ReturnHomeState)
                    return false;
            return m_Home.Count == m_Left.Count;
        }

        void Finish(List<Enemy> foes)
        {
            thumbs.LetGo();
            phase = Phase.Done;
            enabled = false;
            if (m_Home.Count == 0)
            {
                Fail("none of the " + foes.Count + " foes went home");
                return;
            }
            if (online && m_HomeDecided == 0)
            {
                Fail("none of the " + m_Home.Count + " foes home was hers to decide");
                return;
            }
            if (online && !m_WindUpTold)
            {
                Fail("the picket diver never wound up to charge at her word");
                return;
            }
            if (online && !m_Burning)
            {
                Fail("no foe carried the element pistol's effect");
                return;
            }
            FlowLog.Write(log + m_Home.Count + " of " + foes.Count + " foes went home and stand whole there");
            if (!online)
                return;
            GameObject area = GameObject.Find(kSpawnZone);
            BundleZone zone = area == null ? null : area.GetComponent<BundleZone>();
            GameObject first = zone == null || zone.spawnGroups.Length == 0 ? null : zone.spawnGroups[0];
            m_SpawnPoint = first == null ? null : first.GetComponent<EnemySpawnPointScript>();
            if (m_SpawnPoint == null)
            {
                Fail("no spawn point in " + kSpawnZone);
                return;
            }
            enabled = true;
            thumbs.WalkAlong(kIntoSpawnArea, kReach);
            Go(Phase.Visiting, "north into the spawn area");
        }

        void Fail(string why)
        {
            Failure = why;
            FlowLog.Write(log + "failed: " + why);
            thumbs.LetGo();
            phase = Phase.Done;
            enabled = false;
        }

        static float NearestHome(List<Enemy> foes, Vector3 from)
        {
            float best = float.MaxValue;
            foreach (Enemy e in foes)
                best = Mathf.Min(best, FlatDistance(e.GetHomePoint(), from));
            return foes.Count == 0 ? 0f : best;
        }

        static float FlatDistance(Vector3 a, Vector3 b)
        {
            return StickWalk.Flat(a - b).magnitude;
        }

        static string Rounded(Vector3 p)
        {
            return "(" + Mathf.RoundToInt(p.x) + ", " + Mathf.RoundToInt(p.z) + ")";
        }
    }
}
