using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The knight's counter (armed only by a hit while chasing or waiting, spent without a guard
    // while its cooldown runs), its guard's length and what the guard changes (the share of a blow
    // it takes), the leap slam's squared band, and the server's hit that arms the brawlers'
    // counters as a local one does.
    public static class KnightTests
    {
        static KnightEnemy Knight(GunnerRange range, Vector3 heroAt)
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<KnightEnemy>(Vector3.zero, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.canStagger = false;
            e.ExitState();
            e.EnterChase();
            return e;
        }

        public static void OnlyAHitWhileChasingOrWaitingArmsTheCounter()
        {
            GunnerRange.Run(range => {
                KnightEnemy attacking = Knight(range, new Vector3(0f, 0f, 1f));
                attacking.StartAttackA();
                attacking.ReceiveHit(new HitReport { Amount = 1 });
                Assert.True(!attacking.counterPending, "hit in an attack: no counter");
                KnightEnemy chasing = Knight(range, new Vector3(0f, 0f, 1f));
                chasing.ReceiveHit(new HitReport { Amount = 1 });
                Assert.True(chasing.counterPending, "hit while chasing: armed");
                // The cooldown (5 s, not ready at start) still runs: the decision attacks and spends it.
                chasing.OnChaseHook();
                Assert.True(!chasing.counterPending, "spent");
                Assert.True(chasing.state == KnightEnemy.AttackAState || chasing.state == KnightEnemy.AttackBState
                            || chasing.state == KnightEnemy.AttackCState || chasing.state == KnightEnemy.ComboState,
                            "an attack in the same call, no guard: " + chasing.state);
            });
        }

        public static void AGuardLastsAboutASecondAndRestoresTheFactor()
        {
            GunnerRange.Run(range => {
                KnightEnemy k = Knight(range, new Vector3(0f, 0f, 10f));
                k.StartGuard();
                k.UpdateFrame(0.05f);
                Assert.True(k.state == KnightEnemy.GuardState && k.guardFactor == 60 && !k.canStagger, "guarding: 60, no stagger");
                float began = Time.time;
                while (k.state == KnightEnemy.GuardState && Time.time - began < 3f)
                {
                    HostClock.Frames(1, 0.02f);
                    k.UpdateFrame(0.02f);
                }
                float length = Time.time - began;
                Assert.True(length > 0.79f && length <= 1.23f, "ended after " + length + " s");
                Assert.True(k.state == KnightEnemy.GuardOutState && k.guardFactor == 100 && k.canStagger, "out of guard: 100 again");

                KnightEnemy remote = Knight(range, new Vector3(0f, 0f, 10f));
                remote.isAuthority = false;
                remote.EnterGuardLoop();
                HostClock.Frames(20, 0.1f);
                remote.UpdateFrame(0.1f);
                Assert.True(remote.state == KnightEnemy.GuardState, "another client guards until told");
            });
        }

        public static void TheGuardLowersTheDamageTaken()
        {
            GunnerRange.Run(range => {
                KnightEnemy k = Knight(range, new Vector3(0f, 0f, 10f));
                k.maxHealth = k.Health = 10000;
                k.maxValue = k.ValuePool = 0;
                var taken = new int[2];
                for (int guarding = 0; guarding < 2; ++guarding)
                {
                    if (guarding == 1)
                        k.EnterGuardLoop();
                    int before = k.Health;
                    k.TakeHit(new HitReport { Amount = 100, Point = k.transform.position, damageType = 2 });
                    taken[guarding] = before - k.Health;
                }
                Assert.Equal("100 60", taken[0] + " " + taken[1], "open, then guarding: 60 % of the blow");
                k.EndGuard();
                int open = k.Health;
                k.TakeHit(new HitReport { Amount = 100, Point = k.transform.position, damageType = 2 });
                Assert.Equal(100, open - k.Health, "out of guard: the whole blow");
            });
        }

        // A brawler chasing the hero at 10.
        static T Brawler<T>(GunnerRange range) where T : BrawlerEnemy, new()
        {
            range.Hero.transform.position = new Vector3(0f, 0f, 10f);
            var e = EnemyFixture.Spawned<T>(Vector3.zero, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.canStagger = false;
            e.ExitState();
            e.EnterChase();
            return e;
        }

        public static void AServerHitArmsTheCounterAsALocalHitDoes()
        {
            GunnerRange.Run(range => {
                var cases = new[] {
                    new { e = (Enemy)Knight(range, new Vector3(0f, 0f, 10f)), armed = (System.Func<Enemy, bool>)(x => ((KnightEnemy)x).counterPending) },
                    new { e = (Enemy)Brawler<BerserkerEnemy>(range), armed = (System.Func<Enemy, bool>)(x => ((BrawlerEnemy)x).counterPending) },
                    new { e = (Enemy)Brawler<SmasherEnemy>(range), armed = (System.Func<Enemy, bool>)(x => ((BrawlerEnemy)x).counterPending) },
                };
                // The smasher's counter waits out its cooldown.
                HostClock.Frames(80, 0.1f);
                foreach (var c in cases)
                {
                    string name = c.e.GetType().Name;
                    c.e.maxHealth = c.e.Health = 1000;
                    Assert.True(!c.armed(c.e) && c.e.state == Enemy.ChaseState, name + ": chasing, no counter yet");
                    c.e.ApplyNetworkHit(range.Hero.playerId + 1, 5, c.e.ValuePool, c.e.Health - 5, false, 0, 1, 0);
                    Assert.True(c.armed(c.e), name + ": the server's hit while chasing arms the counter");
                }
            });
        }

        public static void TheLeapSlamStartsBelowParamC25Squared()
        {
            GunnerRange.Run(range => {
                int leaps = 0;
                var cases = new[] { new { d = 7f, may = true }, new { d = 7.1f, may = false }, new { d = 1.5f, may = false } };
                foreach (var c in cases)
                    for (int i = 0; i < 30; ++i)
                    {
                        KnightEnemy k = Knight(range, new Vector3(0f, 0f, c.d));
                        k.paramC25 = 50;
                        k.attackRange = 2f;
                        k.leapCheckTimer.Start(2f, true);
                        k.OnChaseHook();
                        bool leapt = k.state == KnightEnemy.LeapSlamState;
                        Assert.True(c.may || !leapt, "no leap at " + c.d);
                        if (leapt)
                            ++leaps;
                    }
                Assert.True(leaps > 0, "at 7 some draws leap");
            });
        }
    }
}
