using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Seven pellets a pull, one recoil, the first pellet's effects from the shotgun's own pools, and
    // one magazine for every shotgun.
    public static class ShotGunShotsTests
    {
        public static void OnePullFiresSevenPelletsWithTheFirstShowingItsImpact()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy wall = range.Enemy("Wide", new Vector3(0f, 1.5f, 5f));
                    wall.transform.localScale = new Vector3(20f, 20f, 1f);
                    range.Box("Wall", new Vector3(50f, 1.5f, 6f), LayerNumbers.obstacleLayer).transform.localScale = new Vector3(30f, 30f, 0.5f);
                    EngineHost.RunFrame(0.02f);
                    ShotGun gun = range.Hold(new ShotGun { Damage = 8f, Recoil = 10 });
                    gun.Spread = Weapon.CentreSpread;
                    gun.Shoot(0f);
                    Assert.Equal("7 7 7", gun.PelletsFired + " " + wall.hits.Count + " " + gun.HitCount, "seven rays, each a hit");
                    range.camera.transform.position = new Vector3(50f, 1.5f, 0f);
                    gun.Spread = Weapon.CentreSpread;
                    gun.Shoot(0f);
                    Assert.True(gun.AimPoint.z > 5f && gun.AimPoint.z < 6f, "the pellets on the wall: " + gun.AimPoint);
                    int own = range.context.effectPools[3].objects.FindAll(o => o.activeSelf).Count;
                    int base1 = range.context.effectPools[1].objects.FindAll(o => o.activeSelf).Count;
                    Assert.Equal("1 0", own + " " + base1, "on a wall one impact, the first pellet's, from pool 3, none from the base's pool 1");
                }
            });
        }

        public static void AllShotgunsShareOneMagazine()
        {
            var a = new ShotGun();
            var b = new ShotGun();
            int before = ShotGun.SharedClip;
            try
            {
                a.Clip = 6;
                Assert.Equal(6, b.Clip, "the other one sees it");
                b.Clip = b.Clip - 2;
                Assert.Equal(4, a.Clip, "both ways");
            }
            finally
            {
                ShotGun.SharedClip = before;
            }
        }
    }
}
