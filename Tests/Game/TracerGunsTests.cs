using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The automatic guns' spaced fire sound, the remote tracer's line and the streak's life.
    public static class TracerGunsTests
    {
        static int SoundsOver(TracerGun gun, float seconds)
        {
            int frames = Mathf.RoundToInt(seconds / 0.01f);
            for (int i = 0; i < frames; ++i)
            {
                gun.PlayFireSound();
                gun.PlayFireSound();
                EngineHost.RunFrame(0.01f);
            }
            return gun.FireSoundsPlayed;
        }

        public static void AutomaticGunsSpaceTheirFireSound()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    SMG smg = range.Hold(new SMG());
                    Pistol pistol = range.Hold(new Pistol());
                    int a = SoundsOver(smg, 0.8f);
                    int b = SoundsOver(pistol, 0.8f);
                    // Ready strictly past the interval: one sound per 0.09 s and per 0.21 s of 10 ms frames.
                    Assert.True(a >= 8 && a <= 10, "SMG at most once per 0.08 s: " + a);
                    Assert.True(b >= 3 && b <= 5, "Pistol at most once per 0.2 s: " + b);
                    Revolver revolver = range.Hold(new Revolver());
                    revolver.PlayFireSound();
                    revolver.PlayFireSound();
                    Assert.Equal(2, revolver.FireSoundsPlayed, "the revolver has no limit");
                }
            });
        }

        public static void ARemoteShotStreaksFrom2Point5To100AlongTheAim()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    Pistol pistol = range.Hold(new Pistol());
                    range.hero.aimAngle = 30f;
                    pistol.ShowRemoteShot();
                    ObjectPool pool = range.context.effectPools[5];
                    TracerEffect streak = null;
                    foreach (GameObject o in pool.objects)
                        if (o.activeSelf)
                            streak = o.GetComponent<TracerEffect>();
                    Assert.True(streak != null, "a streak of pool 5");
                    Vector3 m = pistol.Muzzle.position, dir = pistol.Muzzle.forward;
                    Assert.Near(2.5f, (streak.StartPoint - m).magnitude, 1e-3f, "starts 2.5 in front");
                    Assert.Near(100f, (streak.EndPoint - m).magnitude, 1e-2f, "ends 100 in front");
                    Assert.Near(30f, Mathf.Asin(dir.y) * Mathf.Rad2Deg, 0.5f, "turned up by the aim pitch");
                    Assert.True(pistol.MuzzleFlash != null && pistol.MuzzleFlash.transform.parent == pistol.Muzzle, "the flash under the muzzle");
                }
            });
        }

        public static void ALocalShotStreaksTowardsWhatItHitsNearOrFar()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Enemy("Near", new Vector3(0f, 1.5f, 6f));
                    EngineHost.RunFrame(0.02f);
                    Pistol pistol = range.Hold(new Pistol { Damage = 1f });
                    pistol.FireRay(true, false);
                    TracerEffect streak = null;
                    foreach (GameObject o in range.context.effectPools[6].objects)
                        if (o.activeSelf)
                            streak = o.GetComponent<TracerEffect>();
                    Vector3 shot = pistol.AimPoint - pistol.Muzzle.position;
                    Assert.True(streak != null && Vector3.Dot(streak.EndPoint - streak.StartPoint, shot) > 0f,
                                "a shot under 10 units streaks forwards, not back at the shooter");
                    Assert.True((streak.StartPoint - pistol.Muzzle.position).magnitude < shot.magnitude * 0.3f, "from near the muzzle");
                }
            });
        }

        public static void TheStreakGrowsAQuarterSecondFadesHalfASecondAndGoesBackToItsPool()
        {
            SceneObjects.Run(() =>
            {
                var pool = new ObjectPool();
                pool.Create("Streaks", Resources.Load(GameLiterals.LevelKinds.PoolPrefabFolder + 5), 1, 10f);
                SceneObjects.Keep(pool.root);
                TracerEffect streak = TracerEffect.SpawnFrom(pool, new Vector3(0f, 0f, 2.5f), new Vector3(0f, 0f, 100f));
                Assert.True(streak != null && TracerEffect.SpawnFrom(pool, Vector3.zero, Vector3.one) == null, "one streak; an exhausted pool gives none");
                float grown = -1f, gone = -1f, start = Time.time;
                for (int i = 0; i < 100 && gone < 0f; ++i)
                {
                    EngineHost.RunFrame(0.01f);
                    if (grown < 0f && !streak.Growing)
                        grown = Time.time - start;
                    if (!streak.gameObject.activeSelf)
                        gone = Time.time - start;
                }
                Assert.Near(0.25f, grown, 0.03f, "97.5 / 49 at 8 a second");
                Assert.Near(0.75f, gone, 0.04f, "then a fade of 0.5 s");
                Assert.True(streak != null && pool.SpawnIdle(Vector3.zero, Vector3.forward, Quaternion.identity) == streak.gameObject,
                            "back in its pool, not destroyed");
            });
        }
    }
}
