using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The laser rifle pierces to the first wall within 2 units of the muzzle's side; the machine
    // gun hits the nearest below 3 units over the muzzle, spins up a second after each stop and
    // scatters its bolts; with nothing hit both aim 80 units ahead.
    public static class BoltGunsTests
    {
        static int Active(ObjectPool pool)
        {
            return pool.objects.FindAll(o => o.activeSelf).Count;
        }

        public static void TheLaserPiercesToTheWallAndNotFarToTheSide()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy a = range.Enemy("A", new Vector3(0f, 1.5f, 5f));
                    TargetEnemy b = range.Enemy("B", new Vector3(0f, 1.5f, 8f));
                    range.Box("Wall", new Vector3(0f, 1.5f, 10f), LayerNumbers.wallLayer).transform.localScale = new Vector3(2f, 2f, 0.3f);
                    TargetEnemy behind = range.Enemy("C", new Vector3(0f, 1.5f, 14f));
                    TargetEnemy side = range.Enemy("Side", new Vector3(4f, 1.5f, 5f));
                    EngineHost.RunFrame(0.02f);
                    LaserRifle rifle = range.Hold(new LaserRifle { Damage = 12.8f, FireInterval = 0.1f });
                    rifle.Shoot(0f);
                    Assert.Equal("1 1 0", a.hits.Count + " " + b.hits.Count + " " + behind.hits.Count, "both before the wall, none behind");
                    Assert.True(a.hits[0].Amount == 12 && a.hits[0].WeaponKind == 11 && a.hits[0].FromWeapon, "kind 11, its damage");
                    Assert.Equal(3, Active(rifle.ImpactPool), "a flash at each accepted hit, the wall's too");
                    Assert.True(rifle.LastBolt != null && (rifle.LastBolt.EndPoint - rifle.AimPoint).magnitude < 0.001f, "the bolt flies to the last hit");
                    rifle.OnStopped();
                    Assert.Equal("0 0", Active(rifle.ImpactPool) + " " + Active(rifle.BoltPool), "stopping hands every effect back");

                    Assert.Equal(95, range.data.points, "a shot spends its energy cost, 5");

                    range.camera.transform.position = new Vector3(4f, 1.5f, 0f);
                    range.data.points = 3;
                    float before = rifle.LastFireTime;
                    EngineHost.RunFrame(0.02f);
                    rifle.Shoot(0f);
                    Assert.Equal(0, side.hits.Count, "3.25 units to the muzzle's side: missed though on the ray");
                    Assert.True(range.data.points == 0 && rifle.LastFireTime > before, "short of energy it still fires, and the energy stops at 0");
                }
            });
        }

        // The host clamps a long frame: the time passes in short ones.
        static void Wait(float seconds)
        {
            for (float t = 0f; t < seconds - 0.001f; t += 0.05f)
                EngineHost.RunFrame(0.05f);
        }

        public static void TheMachineGunSpinsUpThenHitsTheNearestBelowItsReach()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy near = range.Enemy("N", new Vector3(0f, 1.5f, 5f));
                    TargetEnemy far = range.Enemy("F", new Vector3(0f, 1.5f, 8f));
                    TargetEnemy high = range.Enemy("H", new Vector3(0f, 5f, 30f));
                    EngineHost.RunFrame(0.02f);
                    MachineGun gun = range.Hold(new MachineGun { Damage = 7f, FireInterval = 0.1f, ItemCode = "MG01" });
                    Wait(0.5f);
                    gun.Shoot(0f);
                    Assert.True(gun.SpinUpShots == 1 && near.hits.Count == 0 && gun.LastBolt == null && range.data.points == 100,
                                "0.5 s after the stop it still spins up, and spends nothing");
                    Wait(0.55f);
                    gun.Shoot(0f);
                    Assert.Equal("1 0 95", near.hits.Count + " " + far.hits.Count + " " + range.data.points, "past 1 s it fires, at the nearer only, for its energy cost");
                    Assert.True(gun.LastBolt != null && gun.LastBolt.Speed == 150f, "a fast bolt");

                    range.camera.transform.position = new Vector3(0f, 5f, 0f);
                    gun.Shoot(0f);
                    Assert.Equal(0, high.hits.Count, "3.8 units over the muzzle: passed over");
                    Vector3 ahead = range.camera.transform.position + 80f * range.camera.transform.forward;
                    Assert.True((gun.AimPoint - ahead).magnitude < 0.01f, "nothing chosen: 80 ahead, " + gun.AimPoint);
                    Assert.True((gun.LastBolt.EndPoint - ahead).magnitude < 0.01f, "and the bolt flies there");

                    // Scatter draw, where its bolt starts beside the muzzle.
                    Transform m = gun.Muzzle;
                    Assert.True((gun.BoltStart(4) - (m.position - 0.2f * m.right)).magnitude < 0.001f, "r = 4: 0.2 to the left");
                    Assert.True((gun.BoltStart(-5) - (m.position - 1f * m.up)).magnitude < 0.001f, "r = -5: 1 below");
                    gun.OnStopped();
                    gun.Shoot(0f);
                    Assert.Equal(2, gun.SpinUpShots, "a stop spins it up again");
                }
            });
        }
    }
}
