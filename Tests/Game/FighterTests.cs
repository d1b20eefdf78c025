using System.Collections.Generic;
using TarneEngine;
using TarneGame.Bot;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A bot's fight: its view turns the shorter way round by at most the frame's step, up and
    // down too; its foe is the nearest enemy still in play, measured over the ground.
    public static class FighterTests
    {
        public static void TheViewTurnsTheShorterWayByAtMostTheStep()
        {
            Vector3 eye = new Vector3(0f, 1.5f, 0f);
            // yaw, pitch, point, step: the yaw and pitch after the turn.
            var cases = new[] {
                new { yaw = 0f, pitch = 0f, at = new Vector3(0f, 1.5f, 10f), step = 5f, wantYaw = 0f, wantPitch = 0f, what = "ahead: no turn" },
                new { yaw = 0f, pitch = 0f, at = new Vector3(10f, 1.5f, 0f), step = 5f, wantYaw = 5f, wantPitch = 0f, what = "right: one step" },
                new { yaw = 0f, pitch = 0f, at = new Vector3(10f, 1.5f, 0f), step = 120f, wantYaw = 90f, wantPitch = 0f, what = "within the step: there" },
                new { yaw = 170f, pitch = 0f, at = new Vector3(-1f, 1.5f, -10f), step = 20f, wantYaw = 185.71f, wantPitch = 0f, what = "over the back: on past 180" },
                new { yaw = -170f, pitch = 0f, at = new Vector3(1f, 1.5f, -10f), step = 20f, wantYaw = -185.71f, wantPitch = 0f, what = "over the back the other way" },
                new { yaw = 0f, pitch = 0f, at = new Vector3(0f, -8.5f, 10f), step = 30f, wantYaw = 0f, wantPitch = -30f, what = "down to a foe below: one step" },
                new { yaw = 0f, pitch = -10f, at = new Vector3(0f, 11.5f, 10f), step = 90f, wantYaw = 0f, wantPitch = 45f, what = "up to a drone" },
            };
            foreach (var c in cases)
            {
                float pitch;
                float yaw = Fighter.TurnTowards(c.yaw, c.pitch, eye, c.at, c.step, out pitch);
                Assert.True(Mathf.Abs(yaw - c.wantYaw) < 0.01f && Mathf.Abs(pitch - c.wantPitch) < 0.01f,
                            c.what + ": " + yaw + " " + pitch);
            }
        }

        public static void TheFoeIsTheNearestEnemyInPlayOverTheGround()
        {
            SceneObjects.Run(() => EnemyFixture.With(() =>
            {
                Enemy far = EnemyFixture.Spawned<Enemy>(new Vector3(0f, 0f, 9f), Vector3.zero);
                Enemy above = EnemyFixture.Spawned<Enemy>(new Vector3(6f, 8f, 0f), Vector3.zero);
                Enemy dead = EnemyFixture.Spawned<Enemy>(new Vector3(1f, 0f, 1f), Vector3.zero);
                dead.state = Enemy.DeadState;
                Enemy asleep = EnemyFixture.Spawned<Enemy>(new Vector3(-1f, 0f, 0f), Vector3.zero);
                asleep.isActive = false;
                var enemies = new List<Enemy> { far, dead, asleep, above };
                Assert.True(Fighter.Nearest(enemies, Vector3.zero) == above, "the drone 6 away over the ground, not the dead nor the unspawned");
                above.state = Enemy.DeadState;
                Assert.True(Fighter.Nearest(enemies, Vector3.zero) == far, "then the one 9 away");
                far.transform = null;
                Assert.True(Fighter.Nearest(enemies, Vector3.zero) == null, "a body gone: none");
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }
    }
}
