using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The gunner boss on its own model, the hero its only foe: the charge only with a clear ray, the
    // strafe's end and what follows it by phase, the burst's three shells, the volley's shells, the
    // barrage's shots, the sweep's window and reach, and the tracer of a miss.
    public static class GunnerBossFightTests
    {
        // Charge range 8, sweep 20, barrage chance 40 with 4 a shot at 0.1 s a loop and 8 loops,
        // shells 15 at 0.6 s a clip with 0.8 between the burst's shells, speed 30, radius 4.
        static EnemyConfig Record()
        {
            EnemyConfig r = EnemyFixture.Record(EnemyFixture.kRecord);
            r.baseHealth = 900;
            r.float16 = 5f;
            r.value25 = 8;
            r.value27 = 20;
            r.float28 = 14f;
            r.value34 = 40;
            r.value35 = 4;
            r.float37 = 0.1f;
            r.value39 = 8;
            r.value43 = 15;
            r.float44 = 0.6f;
            r.float45 = 0.8f;
            r.float47 = 30f;
            r.float48 = 4f;
            return r;
        }

        sealed class Gunner : GunnerBoss
        {
            public readonly List<string> sounds = new List<string>();
            public override void PlaySound3(string clip) { sounds.Add(clip); }
            public override void PlaySound4(string clip) { sounds.Add(clip); }
            public int Count(string clip) { return sounds.FindAll(s => s == clip).Count; }
        }

        static void Run(Vector3 heroAt, System.Action<BossArena<Gunner>> body)
        {
            BossArena<Gunner>.Run(Record(), "GunnerBoss", heroAt, boss => boss.AssembleBody(), body);
        }

        // The assembled body carries the gun on the right hand's mount and the blade at the sweep
        // point, each at its mount's place, and keeps the effects' mounts; assembled again (a second
        // spawn) it adds no second attachment.
        public static void TheBodyCarriesBothAttachmentsAtTheirMounts()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Gunner g = f.boss;
                Transform hand = g.transform.Find(GunnerBossLiterals.FirstAttachmentMount);
                Assert.True(hand != null && g.sweepPoint != null, "the two mounts");
                g.AssembleBody();
                foreach (Transform mount in new[] { hand, g.sweepPoint })
                {
                    int count = 0;
                    Transform made = null;
                    for (int i = 0; i < mount.childCount; ++i)
                        if (mount.GetChild(i).name == GunnerBossLiterals.AttachmentName)
                        {
                            ++count;
                            made = mount.GetChild(i);
                        }
                    Assert.True(count == 1, mount.name + ": one attachment after two assemblies, not " + count);
                    Assert.True(made.localPosition == Vector3.zero && Quaternion.Angle(made.localRotation, Quaternion.identity) < 0.01f,
                                mount.name + ": at the mount's place, " + made.localPosition + " " + made.localRotation.eulerAngles);
                    Assert.True(made.GetComponentInChildren<MeshFilter>() != null, mount.name + ": a body to see");
                }
                Transform gun = hand.Find(GunnerBossLiterals.AttachmentName), blade = g.sweepPoint.Find(GunnerBossLiterals.AttachmentName);
                Assert.True(gun.GetComponentInChildren<MeshFilter>().transform.localScale != blade.GetComponentInChildren<MeshFilter>().transform.localScale,
                            "the gun and the blade are two prefabs");
                Assert.True(g.effectMountA == g.transform.Find(GunnerBossLiterals.MountA) && g.effectMountB == g.transform.Find(GunnerBossLiterals.MountB)
                            && g.effectMountA != null && g.effectMountB != null, "the effects' mounts kept");
                Assert.True(g.effectA.transform.parent == g.effectMountA && g.effectB.transform.parent == g.effectMountB
                            && !g.effectA.activeSelf && !g.effectB.activeSelf, "each effect hidden on its mount");
            });
        }

        // The charge needs its interval due, the target within range and the ray's first hit on the
        // player; otherwise the boss would strafe, and with no reachable side point (no agent) it
        // stays combat-ready and tries again.
        public static void TheChargeNeedsAClearRayElseTheBossStrafesOrWaits()
        {
            Run(new Vector3(0f, 0f, 6f), f => {
                Gunner g = f.boss;
                g.lastActionTime = -100f;
                g.DecideAttack();
                Assert.True(g.state == GunnerBoss.ChargePrepareState && !g.specialTimer.IsReady(), "in range, in sight: the charge, its timer restarted");
                var cases = new[] {
                    new { at = new Vector3(0f, 0f, 6f), wall = true, due = true },
                    new { at = new Vector3(0f, 0f, 9f), wall = false, due = true },
                    new { at = new Vector3(0f, 0f, 6f), wall = false, due = false },
                };
                GameObject wall = null;
                foreach (var c in cases)
                {
                    if (wall != null)
                        TarneEngine.Object.DestroyImmediate(wall, false);
                    wall = c.wall ? f.range.Wall(new Vector3(0f, 1f, 3f), new Vector3(4f, 4f, 0.5f)) : null;
                    f.Place(c.at);
                    g.ExitState();
                    g.SetState(Enemy.CombatReadyState);
                    g.specialTimer.Start(30f, c.due);
                    g.DecideAttack();
                    Assert.True(g.state == Enemy.CombatReadyState, "no charge (" + c.at + ", wall " + c.wall + ", due " + c.due
                                + "), no side point to walk to: waiting, not " + g.state);
                }
            });
        }

        // The attacks 200 strafes ended at once lead to, their repetitions and shell counts: enough
        // that each of the rarer draws (a volley of one shell or of two) shows, which 40 strafes
        // missed now and then.
        static HashSet<EnemyState> AttacksAfterStrafes(BossArena<Gunner> f, int phase, HashSet<int> reps, HashSet<int> shells)
        {
            Gunner g = f.boss;
            g.phase = phase;
            var seen = new HashSet<EnemyState>();
            for (int i = 0; i < 200; ++i)
            {
                g.strafeTimer.Start(0f, true);
                g.ExitState();
                g.EnterStrafe(g.transform.position + new Vector3(10f, 0f, 0f));
                f.Step(0.02f);
                seen.Add(g.state);
                if (g.state == GunnerBoss.BarrageState)
                    reps.Add(g.barrageReps);
                if (g.state == GunnerBoss.VolleyPrepareState)
                    shells.Add(g.volleyShots);
            }
            return seen;
        }

        static EnemyState AfterStrafe(BossArena<Gunner> f, int phase)
        {
            Gunner g = f.boss;
            g.phase = phase;
            g.ExitState();
            g.EnterStrafe(g.transform.position + new Vector3(10f, 0f, 0f));
            f.Until(() => g.state != GunnerBoss.StrafeState, 4f, 0.05f);
            return g.state;
        }

        // A strafe ends after 3 s short of its point or at once within 1 unit of it; then phase 0
        // picks barrages of 2 or 3 or volleys of 1 or 2, phase 1 barrages of 1 or bursts.
        public static void AStrafeEndsOnTimeAndLeadsToItsPhasesAttacks()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Gunner g = f.boss;
                float began = Time.time;
                AfterStrafe(f, 0);
                float took = Time.time - began;
                Assert.True(took > 2.95f && took < 3.2f, "not arrived: ended after " + took);
                g.ExitState();
                g.EnterStrafe(g.transform.position + new Vector3(0.5f, 0f, 0.5f));
                f.Step(0.02f);
                Assert.True(g.state != GunnerBoss.StrafeState, "within 1 unit: ended at once");

                var reps = new HashSet<int>();
                var shells = new HashSet<int>();
                HashSet<EnemyState> seen = AttacksAfterStrafes(f, 0, reps, shells);
                Assert.True(!seen.Contains(GunnerBoss.DrawState) && seen.Contains(GunnerBoss.VolleyPrepareState)
                            && reps.SetEquals(new[] { 2, 3 }) && shells.SetEquals(new[] { 1, 2 }), "phase 0: no burst, barrages 2-3, volleys 1-2");
                reps.Clear();
                seen = AttacksAfterStrafes(f, 1, reps, shells);
                Assert.True(seen.Contains(GunnerBoss.DrawState) && !seen.Contains(GunnerBoss.VolleyPrepareState) && reps.SetEquals(new[] { 1 }),
                            "phase 1: bursts and barrages of 1");
            });
        }

        static string EndStrafe(BossArena<Gunner> f, RecordingConnection connection)
        {
            Gunner g = f.boss;
            connection.sent.Clear();
            g.strafeTimer.Start(0f, true);
            g.ExitState();
            g.EnterStrafe(g.transform.position + new Vector3(10f, 0f, 0f));
            f.Step(0.02f);
            List<string> lines = connection.Lines;
            return lines.Count == 0 ? "" : lines[lines.Count - 1];
        }

        // Online the strafe's end announces the attack it starts, and with nobody left to fight code
        // 1; offline nothing is sent.
        public static void OnlineTheStrafesEndAnnouncesWhatFollows()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Gunner g = f.boss;
                g.phase = 1;
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    string line = EndStrafe(f, connection);
                    string expected = g.state == GunnerBoss.BarrageState ? "106 kind=74 " : "106 kind=69 ";
                    Assert.True(line.StartsWith(expected), "the attack's code: " + line);
                    g.target = null;
                    g.engagedPlayers.Clear();
                    line = EndStrafe(f, connection);
                    Assert.True(g.state == Enemy.CombatReadyState && line.StartsWith("106 kind=1 "), "nobody left: " + line);
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                connection = RecordingConnection.Install(false);
                try
                {
                    g.SetTarget(f.Hero);
                    EndStrafe(f, connection);
                    Assert.Equal(0, connection.sent.Count, "offline: nothing sent");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        // A burst fires exactly three shells with the pause ± 0.5 s between them; a copy without
        // authority waits in its aim after the first.
        public static void ABurstFiresThreeShellsAndAVolleyOneALoop()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                Gunner g = f.boss;
                g.EnterDraw();
                var aims = new List<float>();
                float aimFrom = -1f;
                f.Until(() => {
                    if (g.state == GunnerBoss.AimState && aimFrom < 0f)
                        aimFrom = Time.time;
                    if (g.state != GunnerBoss.AimState && aimFrom >= 0f)
                    {
                        aims.Add(Time.time - aimFrom);
                        aimFrom = -1f;
                    }
                    return g.state == Enemy.CombatReadyState;
                }, 10f);
                Assert.Equal(3, g.Count(GunnerBossLiterals.ShellSound), "three shells");
                Assert.True(aims.Count == 3 && aims.TrueForAll(a => a > 0.25f && a < 1.35f), "the pauses: " + string.Join(" ", aims.ConvertAll(a => a.ToString("0.00")).ToArray()));

                foreach (int n in new[] { 1, 2 })
                {
                    g.sounds.Clear();
                    g.EnterVolleyPrepare(n);
                    f.Until(() => g.state == Enemy.CombatReadyState, 10f);
                    Assert.Equal(n, g.Count(GunnerBossLiterals.ShellSound), "a volley of " + n);
                }

                g.sounds.Clear();
                g.isAuthority = false;
                g.EnterDraw();
                f.Until(() => false, 4f);
                Assert.True(g.state == GunnerBoss.AimState && g.Count(GunnerBossLiterals.ShellSound) == 1, "another client: one shell, then aiming");
            });
        }

        // A barrage of n repetitions fires 8 shots in each, with a pause clip between them.
        public static void ABarrageFiresItsLoopsInEachRepetition()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                Gunner g = f.boss;
                foreach (int n in new[] { 1, 3 })
                {
                    g.sounds.Clear();
                    int pauses = 0;
                    g.EnterBarrage(n);
                    EnemyState last = g.state;
                    f.Until(() => {
                        if (g.state == GunnerBoss.BarragePauseState && last != GunnerBoss.BarragePauseState)
                            ++pauses;
                        last = g.state;
                        return g.state == Enemy.CombatReadyState;
                    }, 20f, 0.01f);
                    Assert.True(g.Count(GunnerBossLiterals.BarrageSound) == 8 * n && pauses == n - 1,
                                n + " repetitions: " + g.Count(GunnerBossLiterals.BarrageSound) + " shots, " + pauses + " pauses");
                }
            });
        }

        // The sweep hits after 37 % of its clip, within √2 of the sweep point, once per hit window.
        public static void TheSweepHitsLateAndClose()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                Gunner g = f.boss;
                Vector3 centre = g.sweepPoint.position;
                foreach (var c in new[] { new { off = 1.3f, hits = 1 }, new { off = 1.5f, hits = 0 } })
                {
                    f.HitWindowDue();
                    f.Hero.transform.position = new Vector3(centre.x + c.off, 0f, centre.z);
                    int health = f.Hero.Health, hits = 0;
                    float firstAt = -1f;
                    g.target = null;
                    g.EnterCharge();
                    f.Until(() => {
                        if (f.Hero.Health < health)
                        {
                            ++hits;
                            health = f.Hero.Health;
                            AnimationState s = g.animation[GunnerBossLiterals.SweepClip];
                            if (firstAt < 0f)
                                firstAt = s.time / s.length;
                        }
                        return g.state != GunnerBoss.ChargeState;
                    }, 4f);
                    Assert.True(hits == c.hits && (hits == 0 || firstAt > 0.37f), c.off + " off: " + hits + " hits, the first at " + firstAt);
                }
            });
        }

        // A barrage shot that meets nothing draws its tracer to 100 units from the muzzle.
        public static void TheTracerOfAMissEndsAt100()
        {
            Run(new Vector3(0f, 0f, 40f), f => {
                Gunner g = f.boss;
                g.target = null;
                g.targetPoint = new Vector3(0f, 60f, 40f);
                EnemyTracer tracer = g.FireBarrageShot();
                Assert.True(tracer != null, "a tracer from the sixth pool");
                float reach = (tracer.endPoint - g.barrageMuzzle.position).magnitude;
                Assert.True(Mathf.Abs(reach - 100f) < 0.01f, "ends " + reach + " from the muzzle");
            });
        }
    }
}
