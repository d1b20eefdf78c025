using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The four trooper kinds: the champion's weapon, the fire-clip speeds by kind, and the
    // shotgun's volleys of four pellets with one muzzle blast and no tracer.
    public static class TroopersTests
    {
        sealed class CountingShotgun : ShotgunTrooperEnemy
        {
            public int rays;

            public override void OnShotFired(Vector3 direction)
            {
                ++rays;
                base.OnShotFired(direction);
            }
        }

        static T Made<T>(int kind) where T : GunnerEnemy, new()
        {
            var g = new T { configId = EnemyFixture.kRecord, level = 1, enemyType = kind };
            g.InitCombatDefaults();
            return g;
        }

        public static void ChampionsCarryTheirChampionWeapon()
        {
            EnemyFixture.With(() => {
                var cases = new[] {
                    new { normal = (GunnerEnemy)Made<TrooperEnemy>(4), champion = (GunnerEnemy)Made<TrooperEnemy>(17) },
                    new { normal = (GunnerEnemy)Made<ShotgunTrooperEnemy>(5), champion = (GunnerEnemy)Made<ShotgunTrooperEnemy>(18) },
                    new { normal = (GunnerEnemy)Made<RapidTrooperEnemy>(2), champion = (GunnerEnemy)Made<RapidTrooperEnemy>(15) },
                    new { normal = (GunnerEnemy)Made<SteadyTrooperEnemy>(3), champion = (GunnerEnemy)Made<SteadyTrooperEnemy>(16) },
                };
                foreach (var c in cases)
                {
                    string name = c.normal.GetType().Name;
                    Assert.True(c.normal.weaponModelPath != c.champion.weaponModelPath, name + ": two models");
                    Assert.True(c.champion.weaponModelPath.EndsWith("Champion"), name + " " + c.champion.enemyType + ": the champion's");
                    Assert.True(c.normal.eyeHeight == 1.6f && c.normal.gunOffset == new Vector3(-0.52f, 1.5f, 0f)
                                && c.normal.altGunOffset == new Vector3(0.52f, 1.5f, 0f), name + ": eyes and gun offsets");
                }
                Assert.True(WorldState.CreateEnemy(17) is TrooperEnemy && WorldState.CreateEnemy(5) is ShotgunTrooperEnemy
                            && WorldState.CreateEnemy(15) is RapidTrooperEnemy && WorldState.CreateEnemy(3) is SteadyTrooperEnemy,
                            "the factory's classes");
            }, GunnerRange.Record());
        }

        public static void FireClipsPlayByKindOnTheSameRow()
        {
            EnemyFixture.With(() => {
                float trooper = Made<TrooperEnemy>(4).FireClipSpeed();
                Assert.Near(3.5f, Made<RapidTrooperEnemy>(2).FireClipSpeed() / trooper, 1e-4f, "rapid: 3.5 times");
                Assert.Near(6f, Made<ShotgunTrooperEnemy>(5).FireClipSpeed() / trooper, 1e-4f, "shotgun: 6 times");
                Assert.Near(1f, Made<SteadyTrooperEnemy>(3).FireClipSpeed() / trooper, 1e-4f, "steady: the same");
            }, GunnerRange.Record());
        }

        public static void AShotgunBurstIsTwelvePelletsThreeBlastsAndNoTracer()
        {
            GunnerRange.Run(range => {
                CountingShotgun g = range.Gunner<CountingShotgun>(Vector3.zero, new Vector3(0f, 0f, 3f));
                g.EnterFireFromOpen();
                for (int i = 0; i < 20 && g.state == GunnerEnemy.FireFromOpenState; ++i)
                    g.UpdateFrame(0.05f);
                Assert.Equal(12, g.rays, "three volleys of four");
                Assert.Equal(3, range.ActiveIn(11), "a muzzle blast a volley");
                Assert.True(range.ActiveTracer() == null, "no tracer");
                Assert.True(g.state == GunnerEnemy.ReloadState, "then a reload");
            });
        }
    }
}
