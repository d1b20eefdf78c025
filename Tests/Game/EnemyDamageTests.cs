using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The enemies' blows on the players: a melee window's reach and cone, open only between its
    // clip fractions, and each unit's hit-rate timer for the enemy.
    public static class EnemyDamageTests
    {
        public static void AMeleeWindowHitsInReachInItsConeWhileOpenAndOncePerPeriod()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                var e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                var rig = SceneObjects.Keep((GameObject)Object.Instantiate(Resources.Load("Rigs/Charger")));
                e.Bind(rig);
                e.animation = rig.GetComponent<Animation>();
                e.PlayAnimationNow(EnemyLiterals.AttackClip, WrapMode.ClampForever);
                AnimationState swing = e.animation[EnemyLiterals.AttackClip];
                var window = new MeleeHitWindow {
                    clipName = EnemyLiterals.AttackClip, origin = e.transform, startFraction = 0.4f, endFraction = 1f,
                    range = 2f, coneAngle = 60f, damage = 5,
                };
                var cases = new[] {
                    new { at = new Vector3(0f, 0f, 1f), t = 0.5f, hit = true, what = "1 ahead, window open" },
                    new { at = new Vector3(0f, 0f, 1f), t = 0.1f, hit = false, what = "before the window" },
                    new { at = new Vector3(0f, 0f, 2.5f), t = 0.5f, hit = false, what = "beyond the range" },
                    new { at = new Vector3(1.5f, 0f, 0.5f), t = 0.5f, hit = false, what = "outside the 60 degree cone" },
                    new { at = new Vector3(0.8f, 0f, 0.8f), t = 0.5f, hit = true, what = "inside the cone at 45 degrees" },
                    new { at = new Vector3(0f, 0f, -1f), t = 0.5f, hit = false, what = "behind" },
                };
                foreach (var c in cases)
                {
                    LocalHero hero = SkillFixture.Hero();
                    hero.Bind(SceneObjects.Make("Hero", c.at));
                    e.localPlayer = hero;
                    hero.AddEnemyTimer(e);
                    HostClock.Frames(11, 0.1f);
                    swing.time = c.t * swing.length;
                    e.ApplyPlayerHit(window);
                    Assert.Equal(c.hit, !hero.IsEnemyTimerReady(e), c.what);
                }
                LocalHero fresh = SkillFixture.Hero();
                fresh.Bind(SceneObjects.Make("Fresh", new Vector3(0f, 0f, 1f)));
                e.localPlayer = fresh;
                fresh.AddEnemyTimer(e);
                HostClock.Frames(6, 0.1f);
                swing.time = 0.5f * swing.length;
                e.ApplyPlayerHit(window);
                HostClock.Frames(5, 0.1f);
                Assert.True(fresh.IsEnemyTimerReady(e), "0.6 s after registration: no hit, so nothing restarted the timer");
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }
    }
}
