using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The fan thrown once the throw animation passes half, the burst's three barrels 0.2 s apart,
    // and the wave sword's rolled waves with their versus damage.
    public static class LaunchersTests
    {
        static float Yaw(Vector3 d)
        {
            return Mathf.Atan2(d.x, d.z) * Mathf.Rad2Deg;
        }

        public static void TheFanLeavesPastHalfOfTheThrowAt5And0AndMinus5Degrees()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Enemy("T", new Vector3(0f, 1.5f, 12f));
                    var clip = new AnimationClip();
                    clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                    Animation clips = range.hero.gameObject.AddComponent<Animation>();
                    string name = GameLiterals.Weapons.FireSuffix + GameLiterals.Weapons.LauncherPrefix;
                    clips.AddClip(clip, name);
                    EngineHost.RunFrame(0.02f);
                    FanLauncher fan = range.Hold(new FanLauncher { Damage = 30.7f, ValueE = 2f });
                    Assert.True(fan.Muzzle != null, "the launcher's model is in hand");
                    fan.Shoot(0f);
                    clips.Play(name);
                    clips[name].time = 0.45f;
                    fan.Tick(0f);
                    Assert.True(fan.LastThrow[0] == null && !fan.IsBusy && range.data.points == 100, "before half nothing leaves, nothing is spent");
                    clips[name].time = 0.55f;
                    fan.Tick(0f);
                    ProjectileScript[] t = fan.LastThrow;
                    Assert.True(t[0] != null && t[1] != null && t[2] != null && fan.IsBusy, "three past half");
                    Assert.Equal(95, range.data.points, "the throw's energy cost, 5, once for the three");
                    Vector3 aim = (fan.AimPoint - fan.Muzzle.position).normalized;
                    float[] turns = { Yaw(t[0].Direction) - Yaw(aim), Yaw(t[1].Direction) - Yaw(aim), Yaw(t[2].Direction) - Yaw(aim) };
                    for (int i = 0; i < 3; ++i)
                    {
                        Assert.True(Mathf.Abs(turns[i] - (5f - 5f * i)) < 0.1f, "projectile " + i + " turned " + turns[i]);
                        Assert.True(t[i].TargetPoint == fan.AimPoint && t[i].Damage == 30 && t[i].WeaponKind == 18 && t[i].Speed == 22f &&
                                    t[i].ExplosionRadius == 2f && t[i].SourceWeapon == null, "projectile " + i + "'s values");
                    }
                    Assert.True(fan.AimPoint.z > 11f && fan.AimPoint.z < 12f, "aimed at the target: " + fan.AimPoint);
                    ProjectileScript first = t[0];
                    fan.Tick(0f);
                    Assert.True(fan.LastThrow[0] == first && range.data.points == 95, "one throw a pull");
                }
            });
        }

        public static void TheBurstFiresItsBarrelsAfterMoreThanAFifthOfASecondEach()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    EngineHost.RunFrame(0.02f);
                    BurstLauncher burst = range.Hold(new BurstLauncher { Damage = 20f });
                    Assert.True(burst.Barrel2 != null && burst.Barrel3 != null, "three barrels");
                    MaterialFlash flash = burst.ModelEffect;
                    Assert.True(flash != null, "the model's flash");
                    Renderer body = flash.gameObject.GetComponentInChildren<Renderer>();
                    Color own = body.sharedMaterial.GetColor(GameLiterals.Weapons.FlashColorProperty);
                    burst.Shoot(0f);
                    Assert.True(flash.Playing && body.material.color.ToString() == flash.FlashColor.ToString(), "the pull lights the model: " + body.material.color);
                    Assert.Equal("1 1", burst.LastBarrel + " " + burst.BurstStage, "the first from the muzzle");
                    Assert.True(burst.LastProjectile.SourceWeapon == burst && burst.LastProjectile.WeaponKind == 19, "its own projectile");
                    // Barrel, and where the shot that came out of it was made.
                    float[] steps = { 0.15f, 0.1f, 0.15f, 0.1f, 0.3f };
                    int[] barrels = { 1, 2, 2, 3, 3 };
                    Transform[] from = { null, burst.Barrel2, null, burst.Barrel3, null };
                    for (int i = 0; i < steps.Length; ++i)
                    {
                        EngineHost.RunFrame(steps[i]);
                        // The flash stood its first frame; a tenth of a second on, half of it is gone.
                        if (i == 1)
                        {
                            Color fading = body.material.color;
                            Assert.True(flash.Playing && fading.r < flash.FlashColor.r && fading.r > own.r, "half way it fades: " + fading);
                        }
                        ProjectileScript before = burst.LastProjectile;
                        burst.Tick(0f);
                        Assert.Equal(barrels[i], burst.LastBarrel, "after step " + i);
                        if (from[i] != null)
                            Assert.True(burst.LastProjectile != before && (burst.LastProjectile.transform.position - from[i].position).magnitude < 0.001f,
                                        "step " + i + " from its barrel");
                        else
                            Assert.True(burst.LastProjectile == before, "step " + i + " makes nothing");
                    }
                    Assert.Equal(0, burst.BurstStage, "the burst is over");
                    Assert.True(!flash.Playing && body.material.color.ToString() == own.ToString(), "the flash is over, the model its own colour: " + body.material.color);
                    Assert.Equal(95, range.data.points, "the pull's energy cost, 5, once for the three barrels");
                }
            });
        }

        public static void WavesRollEachWayAndCarryLessInVersus()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    EngineHost.RunFrame(0.02f);
                    WaveSword sword = range.Hold(new WaveSword { Damage = 51f });
                    sword.OnStrikeResolved(1);
                    ProjectileScript first = sword.LastWave;
                    sword.OnStrikeResolved(2);
                    ProjectileScript second = sword.LastWave;
                    Assert.True(first.transform.right.y < -0.6f && second.transform.right.y > 0.6f,
                                "rolled -45 then +45: " + first.transform.right + " " + second.transform.right);
                    Assert.True(first.PassThrough && first.Damage == 20 && first.WeaponKind == 21 && first.ExplosionRadius == 3f && first.Speed == 30f,
                                "a passing wave of 0.4 x damage");
                    Assert.True((first.transform.position - (range.hero.Position + Vector3.up)).magnitude < 0.001f, "from a metre above the owner");
                    NetSessionState session = GameApp.Instance.netSession;
                    int mode = session.playMode;
                    RecordingConnection.Install(true);
                    try
                    {
                        session.playMode = 3;
                        sword.OnStrikeResolved(1);
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                        session.playMode = mode;
                    }
                    Assert.Equal((int)(51f / TuningConstants.VersusDamageFactor * 0.4f), sword.LastWave.Damage, "versus: over the versus factor");
                }
            });
        }
    }
}
