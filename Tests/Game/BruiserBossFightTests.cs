using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The bruiser on its own model at the origin facing +z, the hero its only foe, driven frame by
    // frame on the host's clock: its decisions by distance and phase and what it sends, the chase's
    // limit, the shove, the steps, the strikes' reach and windows, the charge, the salvo, the leap and
    // a release before its entrance has ended.
    public static class BruiserBossFightTests
    {
        // Near below 9, middle below 22; strikes 12, charge 15 at speed 16, landing 18, rockets 8,
        // three salvos.
        static EnemyConfig Record()
        {
            EnemyConfig r = EnemyFixture.Record(EnemyFixture.kRecord);
            r.baseHealth = 900;
            r.float9 = 1.5f;
            r.float16 = 6f;
            r.float21 = 9f;
            r.value23 = 12;
            r.value25 = 22;
            r.value27 = 15;
            r.float28 = 16f;
            r.value29 = 18;
            r.value36 = 8;
            r.value39 = 3;
            r.float40 = 12f;
            r.float41 = 4f;
            r.value43 = 3;
            r.float44 = 4f;
            r.float45 = 1f;
            r.float47 = 25f;
            return r;
        }

        // Counts the sounds it plays by name.
        sealed class Bruiser : BruiserBoss
        {
            public readonly List<string> sounds = new List<string>();
            public override void PlaySound3(string clip) { sounds.Add(clip); }
            public override void PlaySound4(string clip) { sounds.Add(clip); }
            public int Count(string clip) { return sounds.FindAll(s => s == clip).Count; }
        }

        sealed class Fight
        {
            public GunnerRange range;
            public Bruiser boss;
            public LocalHero Hero { get { return range.Hero; } }

            // One frame of the clock and of the boss. The host runs no animation: the clips that
            // play advance here.
            public void Step(float dt)
            {
                HostClock.Frames(1, dt);
                foreach (AnimationState s in boss.animation)
                    if (s.enabled)
                        s.time += dt;
                boss.UpdateFrame(dt);
            }

            // Frames until the state leaves `from` or `limit` seconds pass; the seconds it took.
            public float Until(Func<bool> done, float limit, float dt = 0.02f)
            {
                float began = Time.time;
                while (!done() && Time.time - began < limit)
                    Step(dt);
                return Time.time - began;
            }

            // The hero's hit window, due again: one second on the clock with the boss left alone.
            public void HitWindowDue()
            {
                HostClock.Frames(11, 0.1f);
            }

            public void Place(Vector3 heroAt)
            {
                Hero.transform.position = heroAt;
                boss.SetTarget(Hero);
            }
        }

        static void Run(Vector3 heroAt, Action<Fight> body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                using (var range = new GunnerRange())
                {
                    LocalHero hero = range.Hero;
                    hero.transform.position = heroAt;
                    hero.maxHealth = hero.Health = 1000000;
                    hero.collider = hero.gameObject.GetComponent<Collider>();
                    var boss = new Bruiser { configId = EnemyFixture.kRecord, level = 1, unitName = "bruiser_test", spawnMode = 1 };
                    boss.InitCombatDefaults();
                    var model = SceneObjects.Keep((GameObject)UnityObject(Resources.Load("Rigs/Bruiser")));
                    boss.Bind(model);
                    boss.animation = model.GetComponent<Animation>();
                    boss.ApplySkin();
                    boss.FindAttachPoints();
                    boss.AssembleBody();
                    boss.group = SceneObjects.Make("Group", Vector3.zero).AddComponent<EnemyGroupBase>();
                    boss.isActive = boss.isAuthority = true;
                    boss.localPlayer = hero;
                    boss.SetTarget(hero);
                    boss.SetState(Enemy.CombatReadyState);
                    hero.AddEnemyTimer(boss);
                    try
                    {
                        body(new Fight { range = range, boss = boss });
                    }
                    finally
                    {
                        boss.Despawn();
                        foreach (TarneEngine.Object rocket in TarneEngine.Object.FindObjectsOfType(typeof(EnemyRocket)))
                            TarneEngine.Object.DestroyImmediate(((EnemyRocket)rocket).gameObject, false);
                    }
                }
            }, Record()));
        }

        static TarneEngine.Object UnityObject(TarneEngine.Object prefab)
        {
            Assert.True(prefab != null, "the bruiser's rig loads");
            return TarneEngine.Object.Instantiate(prefab);
        }

        // A decision now, from combat-ready, the target the hero.
        static EnemyState Decide(Fight f)
        {
            BruiserBoss b = f.boss;
            b.ExitState();
            b.SetState(Enemy.CombatReadyState);
            b.transform.position = Vector3.zero;
            b.SetTarget(f.Hero);
            b.lastActionTime = -100f;
            b.DecideAttack();
            return b.state;
        }

        static Dictionary<EnemyState, int> Tally(Fight f, int draws)
        {
            var counts = new Dictionary<EnemyState, int>();
            for (int i = 0; i < draws; ++i)
            {
                EnemyState s = Decide(f);
                int n;
                counts.TryGetValue(s, out n);
                counts[s] = n + 1;
            }
            return counts;
        }

        static int Of(Dictionary<EnemyState, int> counts, EnemyState s)
        {
            int n;
            return counts.TryGetValue(s, out n) ? n : 0;
        }

        static string Show(Dictionary<EnemyState, int> counts)
        {
            var parts = new List<string>();
            foreach (KeyValuePair<EnemyState, int> c in counts)
                parts.Add(c.Key.GetType().Name + "=" + c.Value);
            return string.Join(" ", parts.ToArray());
        }

        // Offline at near range the heavy strike comes with its phase's chance, at middle range
        // without sight a charge takes the salvo's place, far off a leap or (in sight) a salvo; and
        // nothing is sent.
        public static void OfflineTheChoiceFollowsDistancePhaseAndSight()
        {
            Run(new Vector3(0f, 0f, 5f), f => {
                RecordingConnection connection = RecordingConnection.Install(false);
                try
                {
                    var cases = new[] {
                        new { phase = 0, low = 300, high = 400 },
                        new { phase = 1, low = 200, high = 300 },
                    };
                    foreach (var c in cases)
                    {
                        f.boss.phase = c.phase;
                        Dictionary<EnemyState, int> near = Tally(f, 500);
                        int heavy = Of(near, BruiserBoss.HeavyStrikeState), two = Of(near, BruiserBoss.DoubleStrikeState);
                        Assert.True(heavy + two == 500 && heavy > c.low && heavy < c.high,
                                    "phase " + c.phase + " near: " + Show(near));
                    }
                    f.boss.phase = 0;

                    f.Place(new Vector3(0f, 0f, 15f));
                    f.range.Wall(new Vector3(0f, 1f, 10f), new Vector3(6f, 6f, 1f));
                    Dictionary<EnemyState, int> blocked = Tally(f, 400);
                    int chases = Of(blocked, Enemy.ChaseState), charges = Of(blocked, BruiserBoss.ChargePrepareState);
                    Assert.True(chases + charges == 400 && chases > 60 && chases < 140, "middle, no sight: chase or charge: " + Show(blocked));

                    f.Place(new Vector3(0f, 0f, 40f));
                    Dictionary<EnemyState, int> far = Tally(f, 200);
                    Assert.Equal(200, Of(far, BruiserBoss.LeapTakeoffState), "far, no sight: always the leap: " + Show(far));
                    Assert.Equal(0, connection.sent.Count, "offline nothing is sent");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        // In sight at middle range the salvo takes r from 25 to 69 and the charge the rest; far off
        // the salvo takes 30 %.
        public static void InSightTheSalvoTakesItsShare()
        {
            Run(new Vector3(0f, 0f, 15f), f => {
                Dictionary<EnemyState, int> middle = Tally(f, 400);
                int salvos = Of(middle, BruiserBoss.SalvoPrepareState), charges = Of(middle, BruiserBoss.ChargePrepareState);
                Assert.True(salvos > 140 && salvos < 220 && charges > 80 && charges < 160, "middle: " + Show(middle));
                f.Place(new Vector3(0f, 0f, 30f));
                Dictionary<EnemyState, int> far = Tally(f, 400);
                int farSalvos = Of(far, BruiserBoss.SalvoPrepareState);
                Assert.True(farSalvos > 80 && farSalvos < 160 && farSalvos + Of(far, BruiserBoss.LeapTakeoffState) == 400, "far: " + Show(far));
            });
        }

        // Online each decision reports the target (105) and then its code (106); another player
        // within 12 of the target point always gets the two strikes; a taunt sends 68.
        public static void OnlineEveryDecisionIsAnnouncedAndACrowdGetsTwoStrikes()
        {
            Run(new Vector3(0f, 0f, 5f), f => {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    f.Hero.playerId = 12;
                    var other = new RemotePlayer { playerId = 13 };
                    other.maxHealth = other.Health = 100;
                    other.Bind(SceneObjects.Make("Other", new Vector3(3f, 0f, 5f)));
                    f.boss.engagedPlayers.Clear();
                    f.boss.engagedPlayers.Add(f.Hero);
                    f.boss.engagedPlayers.Add(other);
                    for (int i = 0; i < 40; ++i)
                    {
                        connection.sent.Clear();
                        EnemyState s = Decide(f);
                        Assert.True(s == BruiserBoss.DoubleStrikeState, "crowded: two strikes, not " + s);
                        List<string> lines = connection.Lines;
                        Assert.True(lines.Count == 2 && lines[0].StartsWith("105 ") && lines[1].StartsWith("106 kind=64 "),
                                    "105 then 106 code 64: " + string.Join(" | ", lines.ToArray()));
                    }
                    connection.sent.Clear();
                    f.boss.phase = 0;
                    int taunts = 0;
                    for (int i = 0; i < 200; ++i)
                    {
                        f.boss.FinishOrTaunt();
                        if (f.boss.state == BruiserBoss.TauntState)
                            ++taunts;
                    }
                    Assert.True(taunts > 20 && taunts < 65 && connection.Lines.FindAll(l => l.StartsWith("106 kind=68 ")).Count == taunts,
                                taunts + " taunts, each sent: " + connection.sent.Count);
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        // Without an agent a chase does not move the boss; it gives up after 5 s (4 s in phase 1)
        // and leaves the last-action time as it was, so the next decision may follow at once.
        public static void AChaseGivesUpAtItsPhasesLimitWithoutStamping()
        {
            Run(new Vector3(0f, 0f, 15f), f => {
                foreach (var c in new[] { new { phase = 0, limit = 5f }, new { phase = 1, limit = 4f } })
                {
                    BruiserBoss b = f.boss;
                    b.phase = c.phase;
                    b.transform.position = Vector3.zero;
                    b.lastActionTime = -100f;
                    b.ExitState();
                    b.EnterChase();
                    float took = f.Until(() => b.state != Enemy.ChaseState, 8f);
                    Assert.True(b.state == Enemy.CombatReadyState && Mathf.Abs(took - c.limit) < 0.1f,
                                "phase " + c.phase + ": " + b.state + " after " + took + " s");
                    Assert.True(b.lastActionTime == -100f && b.transform.position.sqrMagnitude < 0.01f,
                                "not stamped, not moved: " + b.lastActionTime + " " + b.transform.position);
                }
            });
        }

        // A hero within 4 units is shoved (5) when the interval is due, except in the three leap
        // states and once the boss is dead.
        public static void TheShoveSparesTheLeapAndTheDead()
        {
            Run(new Vector3(0f, 0f, 3f), f => {
                BruiserBoss b = f.boss;
                var cases = new[] {
                    new { state = (EnemyState)Enemy.CombatReadyState, shoves = true },
                    new { state = (EnemyState)BruiserBoss.HeavyStrikeState, shoves = true },
                    new { state = (EnemyState)BruiserBoss.LeapTakeoffState, shoves = false },
                    new { state = (EnemyState)BruiserBoss.LeapFlightState, shoves = false },
                    new { state = (EnemyState)BruiserBoss.LeapLandingState, shoves = false },
                    new { state = (EnemyState)Enemy.DeadState, shoves = false },
                };
                foreach (var c in cases)
                {
                    b.kindTimer2.Start(2f, true);
                    f.Hero.knockbackSpeed = 0f;
                    b.SetState(c.state);
                    b.ShoveNearbyUnits();
                    Assert.Equal(c.shoves, Mathf.Abs(f.Hero.knockbackSpeed) == 5f, "in " + c.state.GetType().Name + ": " + f.Hero.knockbackSpeed);
                    Assert.Equal(c.shoves, !b.kindTimer2.IsReady(), "the interval restarted in " + c.state.GetType().Name);
                }
                b.kindTimer2.Start(2f, true);
                f.Hero.knockbackSpeed = 0f;
                b.SetState(Enemy.CombatReadyState);
                f.Hero.transform.position = new Vector3(0f, 0f, 4.5f);
                b.ShoveNearbyUnits();
                Assert.True(f.Hero.knockbackSpeed == 0f && b.kindTimer2.IsReady(), "4.5 units off: no shove");
            });
        }

        // The step sound plays at most once a frame: a frame that passes two moments plays one and
        // the other comes in the next.
        public static void OneStepSoundAFrame()
        {
            Run(new Vector3(0f, 0f, 15f), f => {
                BruiserBoss b = f.boss;
                var walk = b.animation[BruiserLiterals.WalkClip];
                Assert.True(walk != null, "the walk clip");
                b.EnterChase();
                var times = new[] { 0.1f, 0.6f, 0.61f, 0.62f, 0.63f };
                var heard = new[] { 0, 1, 1, 1, 0 };
                for (int i = 0; i < times.Length; ++i)
                {
                    ((Bruiser)b).sounds.Clear();
                    walk.time = times[i];
                    b.PlayStepSound();
                    Assert.Equal(heard[i], ((Bruiser)b).Count(BruiserLiterals.StepSound), "at " + times[i]);
                }
            });
        }

        // Runs the strike from its start to its end; the clip progress of each hit on the hero.
        static List<float> Strike(Fight f, Action start, string clip)
        {
            var hits = new List<float>();
            BruiserBoss b = f.boss;
            // Straight ahead: the boss does not turn towards the hero while it strikes.
            b.target = null;
            b.targetPoint = new Vector3(0f, 0f, 5f);
            b.transform.rotation = Quaternion.identity;
            start();
            EnemyState striking = b.state;
            int health = f.Hero.Health;
            f.Until(() => {
                if (f.Hero.Health < health)
                {
                    AnimationState s = b.animation[clip];
                    hits.Add(s.time / s.length);
                    health = f.Hero.Health;
                }
                return b.state != striking;
            }, 5f);
            return hits;
        }

        static string List(List<float> values)
        {
            return string.Join(", ", values.ConvertAll(v => v.ToString("0.00")).ToArray());
        }

        // The player meets the left reach in the first window of the two strikes and the right in
        // the second; the heavy strike reaches with either, between 45 % and 60 %.
        public static void TheStrikesReachThroughTheirCollidersInTheirWindows()
        {
            // 3.6 ahead: in reach of the strikes, beyond the shove's.
            Run(new Vector3(-2f, 0f, 3.6f), f => {
                f.HitWindowDue();
                List<float> left = Strike(f, f.boss.EnterDoubleStrike, BruiserLiterals.DoubleStrikeClip);
                Assert.True(left.Count == 1 && left[0] > 0.3f && left[0] < 0.45f, "left: the first window: " + List(left));
                Assert.True(Mathf.Abs(f.Hero.knockbackSpeed) == 20f, "knocked back with 20: " + f.Hero.knockbackSpeed);
                f.HitWindowDue();
                f.Hero.transform.position = new Vector3(2f, 0f, 3.6f);
                List<float> right = Strike(f, f.boss.EnterDoubleStrike, BruiserLiterals.DoubleStrikeClip);
                Assert.True(right.Count == 1 && right[0] > 0.7f && right[0] < 0.85f, "right: the second window: " + List(right));
                foreach (float x in new[] { -2f, 2f })
                {
                    f.HitWindowDue();
                    f.Hero.transform.position = new Vector3(x, 0f, 3.6f);
                    List<float> heavy = Strike(f, f.boss.EnterHeavyStrike, BruiserLiterals.HeavyStrikeClip);
                    Assert.True(heavy.Count == 1 && heavy[0] > 0.45f && heavy[0] < 0.65f, "heavy at " + x + ": " + List(heavy));
                }
                f.HitWindowDue();
                f.Hero.transform.position = new Vector3(6f, 0f, 3.6f);
                Assert.Equal(0, Strike(f, f.boss.EnterHeavyStrike, BruiserLiterals.HeavyStrikeClip).Count, "beside both reaches: no hit");
            });
        }

        // Every victim within 6 units is trampled with the charge damage and knocked back with 20;
        // the run ends after its phase's limit when the boss cannot move.
        public static void TheChargeTramplesWithinSixUnitsAndEndsOnTime()
        {
            Run(new Vector3(0f, 0f, 5.8f), f => {
                BruiserBoss b = f.boss;
                f.HitWindowDue();
                int before = f.Hero.Health;
                b.EnterCharge();
                f.Step(0.02f);
                Assert.True(f.Hero.Health < before && Mathf.Abs(f.Hero.knockbackSpeed) == 20f, "trampled at 5.8: " + (before - f.Hero.Health));
                float took = f.Until(() => b.state != BruiserBoss.ChargeState, 8f);
                Assert.True(b.state == BruiserBoss.ChargeRecoverState && Mathf.Abs(took - 5f) < 0.1f, "ended after " + took);
                f.HitWindowDue();
                f.Place(new Vector3(0f, 0f, 6.2f));
                before = f.Hero.Health;
                b.ExitState();
                b.EnterCharge();
                f.Until(() => b.state != BruiserBoss.ChargeState, 1f);
                Assert.Equal(before, f.Hero.Health, "6.2 units off: untouched");
            });
        }

        // A salvo attack fires its three salvos, one a loop of the salvo clip, each one rocket at the
        // offline player, set up with the rocket's values.
        public static void ASalvoFiresOneRocketPerTargetEachLoop()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                BruiserBoss b = f.boss;
                b.EnterSalvo();
                var loops = new List<int>();
                f.Until(() => {
                    loops.Add(TarneEngine.Object.FindObjectsOfType(typeof(EnemyRocket)).Length);
                    return b.state != BruiserBoss.SalvoState;
                }, 4f);
                Assert.True(b.state == BruiserBoss.SalvoFinishState, "finished: " + b.state);
                var rockets = TarneEngine.Object.FindObjectsOfType(typeof(EnemyRocket));
                Assert.Equal(3, rockets.Length, "three salvos of one rocket");
                var r = (EnemyRocket)rockets[0];
                Assert.True(r.target == f.Hero && r.damage == 8 && r.speed == 25f && r.blastRadius == 4f && r.leavesHazard
                            && r.hazardDamage == 3 && r.hazardLifetime == 4f && r.hazardHitInterval == 1f,
                            "the rocket's values: " + r.damage + " " + r.speed + " " + r.blastRadius);
                Assert.True(loops.IndexOf(2) > loops.IndexOf(1) + 10, "the second rocket a loop after the first");
            });
        }

        // The leap puts the boss on the target point in the flight's first frame, lands 0.36 s later,
        // and the landing hits within 5 units in its first window and again after 70 %.
        public static void TheLeapLandsOnTheTargetAndHitsInTwoWindows()
        {
            Run(new Vector3(3f, 0f, 30f), f => {
                BruiserBoss b = f.boss;
                b.EnterLeapFlight();
                f.Step(0.02f);
                Assert.True((b.transform.position - new Vector3(3f, 0f, 30f)).sqrMagnitude < 0.01f, "on the target point: " + b.transform.position);
                float began = b.flightStart;
                f.Until(() => b.state != BruiserBoss.LeapFlightState, 2f, 0.01f);
                float flight = Time.time - began;
                Assert.True(b.state == BruiserBoss.LeapLandingState && flight > 0.36f && flight < 0.39f, "landing after " + flight);
                f.Hero.transform.position = new Vector3(3f, 0f, 34f);
                f.Hero.RestartEnemyTimer(b);
                b.ExitState();
                f.HitWindowDue();
                List<float> hits = Strike(f, b.EnterLeapLanding, BruiserLiterals.LandingClip);
                Assert.True(hits.Count == 2 && hits[0] > 0.23f && hits[0] < 0.32f && hits[1] > 0.7f, "two windows: " + List(hits));
            });
        }

        // Revealed, it walks in and gets its agent at the end; released before that, it fights
        // without one: its chase does not move it, its leap does.
        public static void ReleasedBeforeItsEntranceEndsItFightsWithoutAnAgent()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                BruiserBoss b = f.boss;
                b.hasRisen = false;
                b.Reveal();
                Assert.True(b.state == BruiserBoss.EntranceState, "the entrance");
                f.Until(() => b.hasRisen, 3f);
                Assert.True(b.hasRisen && b.navAgent != null && b.state == BruiserBoss.EntranceState, "risen with an agent, waiting: " + b.hasRisen + " " + (b.navAgent != null) + " " + b.state);
                Assert.True(b.transform.position.z > 10f, "walked in: " + b.transform.position);

                b.StopNavAgent();
                b.hasRisen = false;
                b.transform.position = Vector3.zero;
                b.Reveal();
                f.Step(0.05f);
                b.StartFight();
                Assert.True(b.state == Enemy.CombatReadyState && b.navAgent == null, "fighting, no agent");
                f.Place(new Vector3(0f, 0f, 15f));
                Vector3 before = b.transform.position;
                b.EnterChase();
                f.Until(() => false, 1f);
                Assert.True((b.transform.position - before).sqrMagnitude < 0.0001f, "the chase does not move it");
                b.ExitState();
                b.EnterLeapFlight();
                f.Step(0.02f);
                Assert.True((b.transform.position - new Vector3(0f, 0f, 15f)).sqrMagnitude < 0.01f, "the leap does: " + b.transform.position);
            });
        }
    }
}
