using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // What the enemy notices (hearing all round, sight in a cone, walls hiding), whom it picks
    // online and the companion closer than his player, and the timers that pace the chase path
    // and the leash.
    public static class EnemyPerceptionTests
    {
        static void Run(System.Action body)
        {
            SceneObjects.Run(() => EnemyFixture.With(body, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // A unit with a body on the given layer: 1 x 2 x 1 standing at `at`.
        static T Body<T>(T unit, Vector3 at, int layer) where T : GameUnit
        {
            GameObject go = SceneObjects.Make("Body", at);
            go.layer = layer;
            var box = go.AddComponent<BoxCollider>();
            box.center = new Vector3(0f, 1f, 0f);
            box.size = new Vector3(1f, 2f, 1f);
            unit.Bind(go);
            return unit;
        }

        static LocalHero Hero(Vector3 at)
        {
            return Body(SkillFixture.Hero(), at, LayerNumbers.playerBodyLayer);
        }

        public static void HearingAllRoundSightInItsConeAndWallsHide()
        {
            Run(() => {
                Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                float s30 = Mathf.Sin(30f * Mathf.Deg2Rad) * 10f, c30 = Mathf.Cos(30f * Mathf.Deg2Rad) * 10f;
                var cases = new[] {
                    new { at = new Vector3(0f, 0f, -4f), seen = true, what = "4 behind: heard" },
                    new { at = new Vector3(s30, 0f, c30), seen = true, what = "10 ahead at 30 degrees: seen" },
                    new { at = new Vector3(10f, 0f, 0f), seen = false, what = "10 away at 90 degrees: outside the cone" },
                    new { at = new Vector3(0f, 0f, 16f), seen = false, what = "16 ahead: beyond sight" },
                };
                foreach (var c in cases)
                {
                    LocalHero hero = Hero(c.at);
                    Assert.Equal(c.seen, e.CanSeeOrHear(hero), c.what);
                    hero.gameObject.SetActive(false);
                }
                LocalHero behindWall = Hero(new Vector3(0f, 0f, -4f));
                GameObject wall = SceneObjects.Make("Wall", new Vector3(0f, 1f, -2f));
                wall.layer = LayerNumbers.obstacleLayer;
                wall.AddComponent<BoxCollider>().size = new Vector3(4f, 2f, 0.2f);
                Assert.True(!e.CanSeeOrHear(behindWall), "a layer-9 wall hides him inside the hearing range");
            });
        }

        public static void OnlineTheBestScoreIsPickedAndACloserCompanionWins()
        {
            RecordingConnection.Install(true);
            try
            {
                Run(() => {
                    Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                    Player far = Body(new Player(), new Vector3(10f, 0f, 0f), LayerNumbers.unitLayer);
                    Player near = Body(new Player(), new Vector3(0f, 0f, 2f), LayerNumbers.unitLayer);
                    far.state = near.state = Player.IdleState;
                    e.damageByPlayer[far] = 100;
                    e.damageByPlayer[near] = 50;
                    e.SelectTarget(true);
                    Assert.True(e.target == near, "50 at 2 (25) beats 100 at 10 (10)");
                    e.damageByPlayer[far] = 0;
                    e.damageByPlayer[near] = 0;
                    near.transform.position = new Vector3(0f, 0f, 20f);
                    e.SelectTarget(true);
                    Assert.True(e.target == far, "nobody scored: the nearest");

                    var companion = Body(new ControlledUnit { unitId = 7 }, new Vector3(3f, 0f, 0f), LayerNumbers.weakPointLayer);
                    far.TrackUnit(7, companion);
                    e.SelectTarget(true);
                    Assert.True(e.target == companion, "his companion stands closer");
                    companion.lifeState = 2;
                    e.SelectTarget(true);
                    Assert.True(e.target == far, "a finished companion is not a target");
                });
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        public static void TheChasePathAndTheLeashArePaced()
        {
            Run(() => {
                Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                // Run speed 3: a new path at most every 6 / 3 = 2 s unless forced.
                float first = e.lastRepathTime;
                int refreshes = 0;
                for (int i = 0; i < 50; ++i)
                {
                    EngineHost.RunFrame(0.1f);
                    float before = e.lastRepathTime;
                    e.NavigateToTarget(false);
                    if (e.lastRepathTime != before)
                    {
                        ++refreshes;
                        Assert.True(e.lastRepathTime - before > 2f, "at most every 2 s");
                    }
                }
                Assert.True(refreshes == 2 && e.lastRepathTime > first, "twice in 5 s");
                e.NavigateToTarget(true);
                Assert.Equal(Time.time, e.lastRepathTime, "forced: at once");

                e.transform.position = new Vector3(40f, 0f, 0f);
                e.ExitState();
                e.EnterCombatReady();
                e.leashCheckTimer.Restart();
                int checks = 0;
                float left = -1f, start = Time.time;
                while (Time.time - start < 3f && left < 0f)
                {
                    EngineHost.RunFrame(0.1f);
                    ++checks;
                    if (e.CheckLeash())
                        left = Time.time - start;
                }
                Assert.True(left > 0.95f && left < 1.25f && e.state == Enemy.ReturnHomeState, "beyond the leash, turned home a second later: " + left);
            });
        }
    }
}
