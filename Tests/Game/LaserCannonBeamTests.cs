using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The beam's restart lockout, the gauge's drain and refill, its reach to the wall, one hit per
    // fire interval while an enemy stays in it, and impact flashes from a bounded pool.
    public static class LaserCannonBeamTests
    {
        static void Wait(float seconds)
        {
            for (float t = 0f; t < seconds - 0.001f; t += 0.05f)
                EngineHost.RunFrame(0.05f);
        }

        public static void TheBeamRestartsAfterASecondAndRunsTenSecondsOfGauge()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Box("Wall", new Vector3(0f, 1.5f, 12f), LayerNumbers.wallLayer).transform.localScale = new Vector3(6f, 6f, 0.2f);
                    EngineHost.RunFrame(0.02f);
                    LaserCannon cannon = range.Hold(new LaserCannon { Damage = 9f, EnergyCost = 5 });
                    Wait(0.5f);
                    cannon.Shoot(0f);
                    Assert.True(cannon.Beam == null && cannon.LockoutEffect.activeSelf, "0.5 s after the stop: refused, the lockout shown");
                    Wait(0.55f);
                    cannon.Shoot(0f);
                    Assert.True(cannon.Beam != null && !cannon.LockoutEffect.activeSelf, "after 1 s the beam");

                    range.data.points = 1000;
                    cannon.Tick(0.5f);
                    Assert.Equal(988, range.data.points, "a frame spends the integer part of 5 x 5 x 0.5");
                    float length = (cannon.AimPoint - cannon.Muzzle.position).magnitude;
                    Assert.True(Mathf.Abs(cannon.Beam.transform.localScale.z - length / 49f) < 0.0001f && length > 10f && length < 12f,
                                "stretched to the wall: " + length);
                    int ticks = 1;
                    while (cannon.Beam != null && ticks < 100)
                    {
                        EngineHost.RunFrame(0.05f);
                        cannon.Tick(0.5f);
                        cannon.LateTick();
                        ++ticks;
                        if (ticks == 10)
                        {
                            Wait(0.3f);
                            cannon.LateTick();
                            Assert.True(cannon.ImpactPool.objects.TrueForAll(o => !o.activeSelf), "the flashes go back when they expire");
                        }
                    }
                    Assert.Equal("20 True", ticks + " " + cannon.Depleted, "10 s of beam at 10 a second, then it stops itself");
                    Assert.Equal(1000 - 19 * 12, range.data.points, "the frame that empties the gauge spends nothing");
                    Assert.True(cannon.Charge <= 1f, "emptied; the stop's frame refills 20 a second: " + cannon.Charge);
                    Assert.True(cannon.ImpactPool.objects.Count <= 8, "the flashes come from the cannon's pool: " + cannon.ImpactPool.objects.Count);

                    Wait(3f);
                    cannon.Recharge();
                    Assert.True(Mathf.Abs(cannon.Charge - 60f) < 2.1f && !cannon.IsReady(), "3 s later 60, still not ready: " + cannon.Charge);
                    Wait(2.1f);
                    Assert.True(cannon.IsReady() || cannon.IsReady(), "full after 5 s: ready again");
                    Assert.Equal("0 1", cannon.FrameEnergyCost(0.033f) + " " + cannon.FrameEnergyCost(0.04f), "a frame's cost truncated");
                }
            });
        }

        public static void InVersusTheGaugeLastsFiveSeconds()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    EngineHost.RunFrame(0.02f);
                    LaserCannon cannon = range.Hold(new LaserCannon { Damage = 9f });
                    Wait(1.05f);
                    cannon.Shoot(0f);
                    Vector3 scale = cannon.Beam.transform.localScale;
                    NetSessionState session = GameApp.Instance.netSession;
                    int mode = session.playMode;
                    RecordingConnection.Install(true);
                    int ticks = 0;
                    try
                    {
                        session.playMode = 3;
                        cannon.Tick(0.5f);
                        ++ticks;
                        Assert.True(cannon.Beam.transform.localScale == scale, "a beam meeting nothing keeps its length");
                        while (cannon.Beam != null && ticks < 100)
                        {
                            cannon.Tick(0.5f);
                            ++ticks;
                        }
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                        session.playMode = mode;
                    }
                    Assert.Equal(10, ticks, "5 s at 20 a second");
                }
            });
        }

        public static void AnEnemyStayingInTheBeamIsHitOncePerInterval()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy enemy = range.Enemy("B", new Vector3(0f, 1.5f, 6f));
                    EngineHost.RunFrame(0.02f);
                    LaserCannon cannon = range.Hold(new LaserCannon { Damage = 14.6f });
                    Wait(1.05f);
                    cannon.Shoot(0f);
                    Wait(0.25f);
                    LaserBeamDamage beam = cannon.Beam.GetComponent<LaserBeamDamage>();
                    Collider body = enemy.transform.Find("Body").GetComponent<Collider>();
                    for (int i = 0; i < 5; ++i)
                        beam.Touch(body);
                    Assert.Equal(1, enemy.hits.Count, "five stay messages in one interval: one hit");
                    Assert.True(enemy.hits[0].Amount == 14 && enemy.hits[0].WeaponKind == 13 && enemy.hits[0].Point == enemy.Position + Vector3.up,
                                "the beam's blow");
                    Wait(0.25f);
                    beam.Touch(body);
                    Assert.Equal(2, enemy.hits.Count, "the next interval another");
                }
            });
        }
    }
}
