using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The berserker's and the smasher's counters (armed by a hit while chasing, cleared without a
    // dodge close to the target, a dodge refused by a blocked side), the spin's turns, the slam's
    // reach behind the smasher and the leap bands' open ends.
    public static class BrawlersTests
    {
        // A brawler at the origin facing +z, chasing the hero at `heroAt`, its leap draws always on.
        static T Chasing<T>(GunnerRange range, Vector3 heroAt) where T : BrawlerEnemy, new()
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<T>(Vector3.zero, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.canStagger = false;
            e.leapChance = 100;
            e.ExitState();
            e.EnterChase();
            return e;
        }

        public static void ACounterCloseToTheTargetIsClearedWithoutADodge()
        {
            GunnerRange.Run(range => {
                foreach (BrawlerEnemy e in new BrawlerEnemy[] {
                    Chasing<BerserkerEnemy>(range, new Vector3(0f, 0f, 1.5f)), Chasing<SmasherEnemy>(range, new Vector3(0f, 0f, 1.5f)) })
                {
                    string name = e.GetType().Name;
                    HostClock.Frames(80, 0.1f);
                    e.ReceiveHit(new HitReport { Amount = 1 });
                    Assert.True(e.counterPending && e.state == Enemy.ChaseState, name + ": a hit while chasing arms the counter");
                    e.OnChaseHook();
                    Assert.True(!e.counterPending && e.state == Enemy.ChaseState, name + ": within twice the range: cleared, no dodge, no attack");
                    e.OnChaseHook();
                    Assert.True(e.state != Enemy.ChaseState, name + ": the next decision attacks");
                }
            });
        }

        public static void ABlockedSideRefusesTheDodge()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            int mode = GameApp.Instance.netSession.connectionMode;
            try
            {
                GunnerRange.Run(range => {
                    GameApp.Instance.netSession.connectionMode = 1;
                    range.Wall(new Vector3(-1.5f, 1f, 0f), new Vector3(0.2f, 2f, 4f));
                    range.Wall(new Vector3(1.5f, 1f, 0f), new Vector3(0.2f, 2f, 4f));
                    for (int i = 0; i < 40; ++i)
                    {
                        BerserkerEnemy e = Chasing<BerserkerEnemy>(range, new Vector3(0f, 0f, 20f));
                        e.counterPending = true;
                        e.OnChaseHook();
                        Assert.True(!e.counterPending && e.state == Enemy.ChaseState, "walls on both sides: no dodge, the flag cleared");
                    }
                    Assert.Equal(0, connection.sent.Count, "no message");
                    int dodged = 0;
                    for (int i = 0; i < 40; ++i)
                    {
                        BerserkerEnemy e = Chasing<BerserkerEnemy>(range, new Vector3(0f, 0f, 20f));
                        e.transform.position = new Vector3(20f, 0f, 0f);
                        e.counterPending = true;
                        e.OnChaseHook();
                        if (e.state == BerserkerEnemy.DodgeLeftState || e.state == BerserkerEnemy.DodgeRightState)
                            ++dodged;
                    }
                    Assert.True(dodged > 0 && connection.sent.Count == dodged, "in the open some draws dodge, each sent: " + dodged);
                });
            }
            finally
            {
                GameApp.Instance.netSession.connectionMode = mode;
                RecordingConnection.Uninstall();
            }
        }

        public static void TheSpinTurnsParamC39TimesAndTheSlamReachesBehind()
        {
            GunnerRange.Run(range => {
                BerserkerEnemy b = Chasing<BerserkerEnemy>(range, new Vector3(0f, 0f, 1f));
                b.paramC39 = 2;
                b.StartThirdAttack();
                b.UpdateFrame(0.05f);
                Assert.True(b.state == BerserkerEnemy.SpinState && b.spinLoops == 1, "one turn");
                b.UpdateFrame(0.05f);
                Assert.True(b.state == Enemy.CombatReadyState && b.spinLoops == 2, "two turns, then done");

                var cases = new[] {
                    new { at = new Vector3(0f, 0f, -2f), hit = true, what = "2 behind: hit, no cone" },
                    new { at = new Vector3(2.5f, 0f, 0f), hit = true, what = "2.5 beside: hit" },
                    new { at = new Vector3(0f, 0f, -3.5f), hit = false, what = "3.5 behind: beyond paramC41" },
                };
                foreach (var c in cases)
                {
                    SmasherEnemy s = Chasing<SmasherEnemy>(range, c.at);
                    s.paramC41 = 3f;
                    s.paramC36 = 7;
                    s.SetHitWindows();
                    range.Hero.AddEnemyTimer(s);
                    HostClock.Frames(11, 0.1f);
                    int before = range.Hero.Health;
                    s.ApplySlam();
                    Assert.Equal(c.hit, range.Hero.Health < before, c.what);
                }
            });
        }

        public static void TheLeapBandsExcludeTheirEnds()
        {
            GunnerRange.Run(range => {
                var cases = new[] {
                    new { berserker = true, d = 9f, leap = false }, new { berserker = true, d = 9.5f, leap = true },
                    new { berserker = true, d = 10f, leap = false }, new { berserker = false, d = 5f, leap = false },
                    new { berserker = false, d = 5.5f, leap = true }, new { berserker = false, d = 6f, leap = false },
                };
                foreach (var c in cases)
                {
                    Vector3 at = new Vector3(0f, 0f, c.d);
                    BrawlerEnemy e = c.berserker ? (BrawlerEnemy)Chasing<BerserkerEnemy>(range, at) : Chasing<SmasherEnemy>(range, at);
                    e.attackRange = 1f;
                    e.leapCheckTimer.Start(1f, true);
                    e.OnChaseHook();
                    bool leapt = e.state == BerserkerEnemy.LeapState || e.state == SmasherEnemy.LeapState;
                    Assert.Equal(c.leap, leapt, e.GetType().Name + " at " + c.d);
                }
            });
        }
    }
}
