using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The hero's reports to the server: pose, stats and the versus respawn point, watched through a
    // recording connection.
    public static class HeroOnlineReportsTests
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();

        static GameObject Made(string name)
        {
            var go = new GameObject(name);
            s_Made.Add(go);
            return go;
        }

        static LocalHero Hero()
        {
            LocalHero hero = SkillFixture.Hero();
            hero.Bind(Made("Hero"));
            hero.worldState = GameApp.Instance.GetWorldState();
            return hero;
        }

        // Online, in versus mode 3, until the scope ends.
        static RecordingConnection Versus()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            GameApp.Instance.netSession.playMode = 3;
            return connection;
        }

        static void End()
        {
            RecordingConnection.Uninstall();
            GameApp.Instance.netSession.playMode = 0;
            GameApp.Instance.worldState.players.Clear();
            foreach (GameObject go in s_Made)
                if (go != null)
                    Object.DestroyImmediate(go);
            s_Made.Clear();
        }

        public static void AStillHeroSendsNoPoseButRestartsItsTimer()
        {
            RecordingConnection connection = Versus();
            try
            {
                LocalHero hero = Hero();
                hero.transform.position = new Vector3(1f, 0f, 2f);
                hero.poseSyncTimer.Start(0.2f, true);
                hero.SyncPose();
                Assert.Equal(1, connection.sent.Count, "the first pose goes out");
                hero.poseSyncTimer.Start(0.2f, true);
                hero.SyncPose();
                Assert.Equal(1, connection.sent.Count, "unchanged: nothing more");
                Assert.True(!hero.poseSyncTimer.IsReady(), "but the timer restarted");
                hero.transform.rotation = Quaternion.Euler(0f, 45f, 0f);
                hero.poseSyncTimer.Start(0.2f, true);
                hero.SyncPose();
                Assert.Equal(2, connection.sent.Count, "a new heading is reported");
            }
            finally
            {
                End();
            }
        }

        public static void StatsAreReportedByIndexAndAnUnknownIndexSendsZero()
        {
            RecordingConnection connection = Versus();
            try
            {
                LocalHero hero = Hero();
                hero.evadeChance = 0.123f;
                hero.damageReductionPercent = 7;
                hero.elementValues[1] = 11;
                hero.elementValues[3] = 13;
                hero.stat8 = 5;
                hero.ReportStats();
                hero.ReportStat(6);
                var values = new List<string>();
                foreach (NetMessage m in connection.sent)
                    values.Add(((PlayerStatRequest)m).Kind + ":" + ((PlayerStatRequest)m).Value);
                Assert.Equal("0:13 1:7 2:11 3:0 4:13 5:5 6:0", string.Join(" ", values.ToArray()), "indexes 0-5, then 6 sends 0");
                RecordingConnection.Uninstall();
                connection = RecordingConnection.Install(false);
                hero.ReportStat(1);
                Assert.Equal(0, connection.sent.Count, "offline nothing is sent");
            }
            finally
            {
                End();
            }
        }

        static void Point(Vector3 at)
        {
            GameObject p = Made(GameLiterals.Hero.RespawnPointName);
            p.tag = TagNames.respawnPoint;
            p.transform.position = at;
        }

        static void Enemy(Vector3 at)
        {
            var enemy = new Player { team = 2, state = Player.IdleState };
            enemy.Bind(Made("Enemy"));
            enemy.transform.position = at;
            GameApp.Instance.worldState.players.Add(enemy);
        }

        static void Wall(Vector3 at, Vector3 size)
        {
            GameObject wall = Made("Wall");
            wall.layer = LayerNumbers.wallLayer;
            wall.transform.position = at;
            wall.AddComponent<BoxCollider>().size = size;
        }

        static short Choose()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            LocalHero hero = Hero();
            hero.team = 1;
            hero.ChooseRespawnPoint();
            Assert.Equal(1, connection.sent.Count, "one choice sent");
            return ((ReviveRequest)connection.sent[0]).value;
        }

        // Points at x = 0, 20 and 40 (found in scene order); the enemies and walls decide.
        public static void TheRespawnSearchPrefersSafeThenHiddenThenFarthest()
        {
            var cases = new[] {
                new { what = "all near and hidden: the farthest from its enemy", enemies = new[] { 3f, 18f, 48f }, walls = true, chosen = 2 },
                new { what = "all in sight: the farthest in sight", enemies = new[] { 5f, 28f, 40f }, walls = false, chosen = 1 },
                new { what = "one with no enemy near and none in sight wins", enemies = new[] { 2f, 38f }, walls = true, chosen = 1 },
            };
            foreach (var c in cases)
            {
                Versus();
                try
                {
                    Point(new Vector3(0f, 0f, 0f));
                    Point(new Vector3(20f, 0f, 0f));
                    Point(new Vector3(40f, 0f, 0f));
                    foreach (float x in c.enemies)
                        Enemy(new Vector3(x, 0f, 10f));
                    if (c.walls)
                        Wall(new Vector3(20f, 1f, 5f), new Vector3(60f, 4f, 1f));
                    GameObject[] found = GameObject.FindGameObjectsWithTag(TagNames.respawnPoint);
                    short index = Choose();
                    Assert.True(index >= 0 && index < found.Length, c.what + ": an index of the points");
                    float expected = c.chosen * 20f;
                    Assert.Near(expected, found[index].transform.position.x, 0.01f, c.what);
                }
                finally
                {
                    End();
                }
            }
        }

        public static void ASecondChoiceAndAPointlessSceneSendNothing()
        {
            RecordingConnection connection = Versus();
            try
            {
                LocalHero hero = Hero();
                hero.ChooseRespawnPoint();
                Assert.True(connection.sent.Count == 0 && !hero.spawnedFlag, "no points: nothing sent, no modulus by zero");
                Point(Vector3.zero);
                hero.ChooseRespawnPoint();
                hero.ChooseRespawnPoint();
                Assert.True(connection.sent.Count == 1 && hero.spawnedFlag, "the second choice before a level entry sends nothing");
            }
            finally
            {
                End();
            }
        }
    }
}
