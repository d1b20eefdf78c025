using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The zone gun's bolt hits the nearest thing within 2 units of the muzzle's side and leaves a
    // zone that ticks every 0.2 s inside the unit cube below its point until its life is over;
    // values from the kind table, no rounds used.
    public static class ZoneBoltZonesTests
    {
        // Frames of the firing control's tick.
        static void Wait(ZoneBoltGun gun, float seconds)
        {
            for (float t = 0f; t < seconds - 0.001f; t += 0.05f)
            {
                EngineHost.RunFrame(0.05f);
                gun.Tick(0.05f);
            }
        }

        public static void AZoneTicksBelowItsPointUntilItsLifeIsOver()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy target = range.Enemy("Z", new Vector3(0f, 1.5f, 8f));
                    EngineHost.RunFrame(0.02f);
                    ZoneBoltGun gun = range.Hold(new ZoneBoltGun { Damage = 52f, FireInterval = 0.1f });
                    Assert.Equal("10 3", gun.ZoneDamage + " " + gun.ZoneDuration, "the table: (int)(0.2 x 52) a tick, 3 s");
                    int clip = gun.Clip;
                    gun.Shoot(0f);
                    Assert.Equal(clip + " 95", gun.Clip + " " + range.data.points, "no round used: its whole cost is the energy, 5");
                    Assert.Equal("2 52 10 1", target.hits.Count + " " + target.hits[0].Amount + " " + target.hits[1].Amount + " " + gun.Zones.Count,
                                 "the bolt's blow, the zone's first tick");
                    Vector3 point = gun.Zones[0].Point;
                    int before = target.hits.Count;
                    Wait(gun, 1.0f);
                    int ticks = target.hits.Count - before;
                    Assert.True(ticks >= 4 && ticks <= 5, "five ticks a second at most: " + ticks);
                    for (int i = before; i < target.hits.Count; ++i)
                    {
                        Vector3 d = target.hits[i].Point - point;
                        Assert.True(d.x <= 0f && d.x >= -1f && d.y <= 0f && d.y >= -1f && d.z <= 0f && d.z >= -1f, "tick " + i + " at " + d);
                    }
                    Wait(gun, 2.3f);
                    Assert.Equal(0, gun.Zones.Count, "gone after its 3 s");

                    // A zone of no life deals its creation's damage and one tick more.
                    gun.ZoneDuration = 0f;
                    gun.Shoot(0f);
                    before = target.hits.Count;
                    gun.Tick(0f);
                    Assert.Equal("0 1", target.hits.Count - before + " " + gun.Zones.Count, "within 0.2 s no tick");
                    Wait(gun, 0.25f);
                    Assert.Equal("1 0", target.hits.Count - before + " " + gun.Zones.Count, "its first tick, then removed");
                }
            });
        }

        public static void TheBoltSkipsFarToTheSideAndAimsAheadAtNothing()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy side = range.Enemy("S", new Vector3(4f, 1.5f, 5f));
                    EngineHost.RunFrame(0.02f);
                    ZoneBoltGun gun = range.Hold(new ZoneBoltGun { Damage = 20f, FireInterval = 0.1f });
                    range.camera.transform.position = new Vector3(4f, 1.5f, 0f);
                    gun.Shoot(0f);
                    Assert.True(side.hits.Count == 0 && gun.Zones.Count == 0, "3.25 units to the muzzle's side: skipped, no zone");
                    Vector3 ahead = range.camera.transform.position + 80f * range.camera.transform.forward;
                    Assert.True((gun.LastBolt.EndPoint - ahead).magnitude < 0.01f, "a local bolt at nothing: 80 ahead");
                    gun.ShowRemoteShot();
                    Vector3 remoteEnd = gun.Muzzle.position + 100f * gun.Muzzle.forward.normalized;
                    Assert.True((gun.LastBolt.EndPoint - remoteEnd).magnitude < 0.01f, "a remote one: 100 along the muzzle");
                    Assert.Equal(95, range.data.points, "a remote shot spends nothing here");
                }
            });
        }
    }
}
