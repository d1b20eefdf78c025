using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's summons in Area1 (setting demo.summons 1, scripts/play's summons leg), played by
    // the veteran: taps on the HUD's Skills and in the skill tree buy three points with her Mithril
    // and learn the Sentry Drone, the Snare Trap, the drone's Heavy Volley, the Field Mender and,
    // in tier 2, the Trap Burst and the raise of the always-on skill she lacks, which finds
    // nothing to change (SummonTreeTaps). The stick walks her into the spawn area, up to a
    // foe that runs at its targets; facing it she taps the HUD's A (the trap), which springs under
    // it and bursts, turned aside its B (the mender), which mends her.
    // At the level's far end, out of the foes' sight, its Summon places the drone (Summons-
    // placed.png), and she walks back to the foes: beyond the drone's leash, it regroups on her
    // (Summons-regroup.png) and fights on the move, then bursts and fires its heavy volley by her.
    // She waits for the summons' ends, and summons the drone again while its heavy volley is still
    // unseen. Every act is a tap or a thumb; what the summons do are their own flow lines.
    public sealed class SummonsDemoStep : MonoBehaviour
    {
        public const string PlacedShot = "Summons-placed.png";
        public const string RegroupShot = "Summons-regroup.png";
        const string kLog = "summons: ";
        // Metres: how near the first foe she places the drone; a trap goes down for a foe farther
        // than kTrapNear (it lies 3 m ahead, and springs within 5 m of itself).
        const float kDroneReach = 13f;
        const float kTrapNear = 6f;
        // Seconds each wait may take before the step goes on without it.
        const float kFoeWait = 25f;
        const float kAttackWait = 15f;
        const float kMendWait = 10f;
        const float kRegroupWait = 20f;
        const float kEndWait = 45f;
        const int kDroneTries = 3;

        StickWalk thumbs;
        SummonTreeTaps taps;
        // A step that could not be played, here or in the taps: the rest is left out.
        bool stepFailed;
        bool failed { get { return stepFailed || taps != null && taps.failed; } }
        // What the summons were seen doing, read each frame from their states.
        bool burst, heavy, regroup, movingAttack;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoSummons, "0") == "1"; }
        }

        void Start()
        {
            if (!Enabled)
            {
                enabled = false;
                return;
            }
            thumbs = gameObject.AddComponent<StickWalk>();
            taps = new SummonTreeTaps(kLog, thumbs);
            StartCoroutine(Play());
        }

        static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                LocalHero hero = world == null ? null : world.LocalPlayer;
                return hero != null && hero.gameObject != null ? hero : null;
            }
        }

        static LevelContext Context { get { return GameApp.Instance.levelContext; } }

        void Fail(string why)
        {
            stepFailed = true;
            FlowLog.Write(kLog + "failed: " + why);
        }

        IEnumerator Play()
        {
            while (!WorldSceneController.IsReady || Hero == null || Context == null || Hero.state != Player.IdleState)
                yield return null;
            for (int i = 0; i < 30; ++i)
                yield return null;
            IEnumerator learn = taps.Learn(SummonTreeTaps.Summons, SummonTreeTaps.SummonsPointsBought);
            while (learn.MoveNext())
                yield return learn.Current;
            if (failed)
                yield break;

            IEnumerator zone = WalkIntoSpawnZone();
            while (zone.MoveNext())
                yield return zone.Current;
            bool heavySeen = false;
            for (int round = 0; round < kDroneTries && !heavySeen && !failed; ++round)
            {
                IEnumerator fight = SummonsFight(round == 0);
                while (fight.MoveNext())
                    yield return fight.Current;
                heavySeen = heavy;
                if (!heavySeen && !failed)
                    FlowLog.Write(kLog + "no heavy volley yet: the drone again once it is ready");
            }
            thumbs.LetGo();
            FlowLog.Write(kLog + "done: the drone's burst " + Seen(burst) + ", heavy volley " + Seen(heavy) + ", regroup " + Seen(regroup) +
                          ", attack on the move " + Seen(movingAttack) + "; the trap " + (FlowLog.Contains("summon 2: triggered") ? "sprung" : "not sprung"));
        }

        static string Seen(bool seen)
        {
            return seen ? "seen" : "unseen";
        }

        void Update()
        {
            if (Context == null)
                return;
            RangedSummon drone = SummonTreeTaps.InPlay<RangedSummon>();
            if (drone != null)
            {
                SummonState s = drone.state;
                burst |= s == RangedSummon.BurstState;
                heavy |= s == RangedSummon.HeavyState || s == RangedSummon.MovingHeavyState;
                regroup |= s == RangedSummon.RegroupState;
                movingAttack |= s == RangedSummon.MovingBurstState || s == RangedSummon.MovingHeavyState;
            }
        }

        // --- The fight

        // Past the low cover's east end into the spawn area's near edge, where she waits for a foe.
        static readonly Vector3 kZoneEdge = new Vector3(0f, 0f, 9f);

        IEnumerator WalkIntoSpawnZone()
        {
            FlowLog.Write(kLog + "walking into the spawn area");
            Vector3 past = kPastCover, edge = kZoneEdge;
            past.y = edge.y = Hero.Position.y;
            thumbs.WalkAlong(new[] { past, edge }, 1.5f);
            while (thumbs.Walking)
                yield return null;
            float since = Time.time;
            while (NearestFoe(float.MaxValue) == null)
            {
                if (Time.time - since > kFoeWait)
                {
                    Fail("no foe came out in the spawn area, the hero at " + Hero.Position + (thumbs.Stuck ? ", stuck" : ""));
                    yield break;
                }
                yield return null;
            }
        }

        // The foe in play nearest her within the metres given, or null.
        static Enemy NearestFoe(float within)
        {
            LocalHero hero = Hero;
            Enemy near = hero == null ? null : Fighter.Nearest(Context.enemies.Values, hero.Position);
            if (near == null || StickWalk.Flat(near.transform.position - hero.Position).magnitude > within)
                return null;
            return near;
        }

        static float Distance(Vector3 a, Vector3 b)
        {
            return StickWalk.Flat(a - b).magnitude;
        }

        // A foe that has noticed her: no longer idle or wandering.
        static bool Engaged(Enemy e)
        {
            return e.state != Enemy.IdleState && e.state != Enemy.WanderState;
        }

        // The foe in play nearest her that runs at its targets (the trooper keeps its distance).
        static Enemy NearestRusher()
        {
            LocalHero hero = Hero;
            Enemy best = null;
            foreach (Enemy e in Context.enemies.Values)
                if (e != null && e.transform != null && e.IsTargetable() && !(e is GunnerEnemy)
                    && (best == null || Distance(e.transform.position, hero.Position) < Distance(best.transform.position, hero.Position)))
                    best = e;
            return best;
        }

        // The first round lays the trap on the way of a foe, sets the mender beside her, then places
        // the drone at the level's far end, out of the foes' sight, and walks back to them: beyond
        // its 20 m leash at its next check, it regroups on her and meets them on the move. A later
        // round places the drone facing the nearest foe and walks off once it attacks, so that it
        // regroups at the attack's end. Then the summons' ends.
        IEnumerator SummonsFight(bool firstRound)
        {
            int roundMark = FlowLog.Written;
            int healthBefore = Hero.Health;
            if (firstRound)
            {
                IEnumerator trap = PlaceTrap();
                while (trap.MoveNext())
                    yield return trap.Current;
                if (failed)
                    yield break;
                Enemy foe = NearestFoe(float.MaxValue);
                IEnumerator place = taps.Place(SkillHudButtonB.instance == null ? null : SkillHudButtonB.instance.gameObject, "summon 1 placed", "the mender",
                                          foe == null ? Hero.Position + Hero.transform.forward : foe.transform.position, -70f);
                while (place.MoveNext())
                    yield return place.Current;
                if (failed)
                    yield break;
                // She stands by the mender while it mends her; she fires at nothing, so that the
                // foes are left for the drone.
                float waited = Time.time;
                while (Time.time - waited < kMendWait && !Told(roundMark, "summon 1: healed") && SummonTreeTaps.InPlay<SupportSummon>() != null)
                    yield return null;
                TellVitals(healthBefore);
                // The drone goes down out of the foes' sight, at the far end: it regroups on her as
                // she walks back, and meets them on the move.
                IEnumerator away = WalkTo(kOpenEnds[0]);
                while (away.MoveNext())
                    yield return away.Current;
            }
            IEnumerator ready = WaitForReadyDrone();
            while (ready.MoveNext())
                yield return ready.Current;
            Enemy target = null;
            float since = Time.time;
            while (target == null && !firstRound)
            {
                target = NearestFoe(float.MaxValue);
                if (target != null && Distance(target.transform.position, Hero.Position) > kDroneReach)
                {
                    if (!thumbs.Walking)
                        thumbs.WalkTo(target.transform.position, kDroneReach - 2f);
                    target = null;
                }
                // The spawn area's foes come once a level: all down, the round has none to meet.
                if (Time.time - since > kFoeWait || Context.enemies.Count == 0)
                {
                    FlowLog.Write(kLog + "no foe left for the drone");
                    yield break;
                }
                yield return null;
            }
            thumbs.Stop();
            IEnumerator drop = taps.Place(Hud<SummonHudButton>(), "summon 0 placed", "the drone", target == null ? kZoneEdge : target.transform.position, 0f);
            while (drop.MoveNext())
                yield return drop.Current;
            RangedSummon drone = SummonTreeTaps.InPlay<RangedSummon>();
            if (drone == null)
            {
                if (!failed)
                    Fail("the HUD's Summon placed no drone");
                yield break;
            }
            if (firstRound)
            {
                IEnumerator shot = Shoot(PlacedShot, "the drone and, afar, the mender");
                while (shot.MoveNext())
                    yield return shot.Current;
            }
            // Out of the spawn clip: its first active frame checks the leash once.
            since = Time.time;
            while (drone.IsInPlay() && drone.state == SummonedUnit.SpawnState)
                yield return null;
            while (!firstRound && drone.IsInPlay() && drone.state != RangedSummon.BurstState && drone.state != RangedSummon.HeavyState)
            {
                if (Time.time - since > kAttackWait)
                    break;
                yield return null;
            }
            if (drone.IsInPlay())
            {
                IEnumerator leave = LeaveDrone(drone);
                while (leave.MoveNext())
                    yield return leave.Current;
            }
            since = Time.time;
            while (drone.IsInPlay() || firstRound && (SummonTreeTaps.InPlay<SupportSummon>() != null || SummonTreeTaps.InPlay<TrapSummon>() != null))
            {
                if (Time.time - since > kEndWait)
                {
                    FlowLog.Write(kLog + "a summon still in play after " + kEndWait + " s");
                    break;
                }
                yield return null;
            }
        }

        IEnumerator WalkTo(Vector3 goal)
        {
            Vector3 past = kPastCover;
            goal.y = past.y = Hero.Position.y;
            if (Distance(Hero.Position, past) > 2f)
                thumbs.WalkAlong(new[] { past, goal }, 1.5f);
            else
                thumbs.WalkTo(goal, 1.5f);
            while (thumbs.Walking)
                yield return null;
        }

        void TellVitals(int healthBefore)
        {
            LocalHero hero = Hero;
            FlowLog.Write(kLog + "the hero's health " + healthBefore + " -> " + hero.Health + " of " + hero.maxHealth +
                          " by the mender; " + Context.enemies.Count + " foes in the level");
        }

        // The drone's skill ready again (its cooldown runs from the last use).
        IEnumerator WaitForReadyDrone()
        {
            LocalHero hero = Hero;
            ActiveSkill skill = hero == null ? null : hero.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode);
            while (skill != null && !skill.IsReady())
                yield return null;
        }

        // The trap for a foe that comes at her: she walks up to the nearest foe that runs at its
        // targets until it notices her, then lays the trap 3 m ahead on its way, while it is far
        // enough for the place to be free.
        IEnumerator PlaceTrap()
        {
            float since = Time.time;
            while (Time.time - since < kFoeWait)
            {
                Enemy foe = NearestRusher();
                if (foe == null)
                {
                    yield return null;
                    continue;
                }
                float d = Distance(foe.transform.position, Hero.Position);
                if (d > kTrapNear && (Engaged(foe) || !thumbs.Walking && d <= kTrapNear + 3f))
                {
                    thumbs.Stop();
                    FlowLog.Write(kLog + "the " + (EnemyType)foe.enemyType + " " + foe.unitName + " " + (Engaged(foe) ? "comes at her" : "stands") +
                                  ", " + d.ToString("0.0") + " m away");
                    IEnumerator place = taps.Place(SkillHudButtonA.instance == null ? null : SkillHudButtonA.instance.gameObject,
                                              "summon 2 placed", "the trap", foe.transform.position, 0f);
                    while (place.MoveNext())
                        yield return place.Current;
                    yield break;
                }
                if (!thumbs.Walking && !Engaged(foe))
                    thumbs.WalkTo(foe.transform.position, kTrapNear + 2f);
                yield return null;
            }
            Fail("no foe came at her for the trap");
        }

        // The stick walks her away from the drone, past the low cover's east end to whichever of
        // Area1's open ends lies farther from it, until she is beyond its leash; she waits there
        // for it to regroup on her.
        static readonly Vector3 kPastCover = new Vector3(4f, 0f, -2f);
        static readonly Vector3[] kOpenEnds = { new Vector3(3f, 0f, -17f), new Vector3(4f, 0f, 15f) };

        IEnumerator LeaveDrone(RangedSummon drone)
        {
            Vector3 goal = kOpenEnds[0];
            foreach (Vector3 end in kOpenEnds)
                if (Distance(end, drone.transform.position) > Distance(goal, drone.transform.position))
                    goal = end;
            Vector3 past = kPastCover;
            goal.y = past.y = Hero.Position.y;
            FlowLog.Write(kLog + "walking off, " + Distance(drone.transform.position, Hero.Position).ToString("0.0") + " m from the drone");
            thumbs.WalkAlong(new[] { past, goal }, 1.5f);
            float since = Time.time;
            while (drone.IsInPlay() && drone.state != RangedSummon.RegroupState && Time.time - since < kRegroupWait)
            {
                // Held on the way (a foe, a crate): a few metres aside, then on.
                if (thumbs.Stuck)
                {
                    Vector3 way = StickWalk.Flat(goal - Hero.Position).normalized;
                    thumbs.WalkAlong(new[] { Hero.Position + new Vector3(way.z, 0f, -way.x) * 3f, goal }, 1.5f);
                }
                yield return null;
            }
            thumbs.Stop();
            if (drone.state != RangedSummon.RegroupState)
            {
                FlowLog.Write(kLog + "the drone did not regroup, " + Distance(drone.transform.position, Hero.Position).ToString("0.0") + " m away");
                yield break;
            }
            FlowLog.Write(kLog + "the drone regroups from " + Distance(drone.transform.position, Hero.Position).ToString("0.0") + " m");
            // Turned round onto it, as a player looks back for it.
            for (int i = 0; i < 30; ++i)
                yield return null;
            if (drone.transform != null)
            {
                IEnumerator look = taps.Face(drone.transform.position, 0f);
                while (look.MoveNext())
                    yield return look.Current;
            }
            IEnumerator shot = Shoot(RegroupShot, "the drone coming back");
            while (shot.MoveNext())
                yield return shot.Current;
        }

        // Whether a flow line written since the mark begins with the text.
        static bool Told(int mark, string begins)
        {
            List<string> recent = FlowLog.Recent;
            for (int i = System.Math.Max(0, recent.Count - (FlowLog.Written - mark)); i < recent.Count; ++i)
                if (recent[i].StartsWith(begins))
                    return true;
            return false;
        }

        IEnumerator Shoot(string file, string what)
        {
            Application.CaptureScreenshot(file);
            FlowLog.Write(kLog + file + " shows " + what);
            yield return null;
        }

        static GameObject Hud<T>() where T : Component
        {
            var c = (Component)Object.FindObjectOfType(typeof(T));
            return c == null ? null : c.gameObject;
        }
    }
}
