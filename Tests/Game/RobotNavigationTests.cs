using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The robot's scene state over its own connection: the areas it leaves and enters, the
    // scene's place (a place past the table's is the first; a scene outside it keeps the robot
    // where it stands), a field scene's spawn points and their report on the server's asking, a
    // town's pace of scene requests, the battle message after its delay and a zone-3 scene ending
    // the battle.
    public static class RobotNavigationTests
    {
        const float kFrame = 0.1f;

        static void Stage(Action<RobotUser, RobotNavigator, RecordingConnection> body)
        {
            SceneObjects.Run(() =>
            {
                var robot = SceneObjects.Make("Navigated").AddComponent<RobotUser>();
                robot.enabled = false;
                var link = new RecordingConnection { online = true };
                robot.Connection = link;
                robot.Driver.Connection = link;
                robot.Now = Time.time;
                body(robot, robot.Navigator, link);
            });
        }

        static void Frames(RobotUser robot, RobotNavigator navigator, float seconds)
        {
            for (int i = 0; i < (int)Math.Round(seconds / kFrame); ++i)
            {
                EngineHost.StepFrame(kFrame);
                robot.Now = Time.time;
                navigator.Update();
            }
        }

        static string Sent(RecordingConnection link)
        {
            var parts = new List<string>();
            foreach (NetMessage m in link.sent)
            {
                var wave = m as WaveStateRequest;
                var query = m as SceneQueryRequest;
                parts.Add(wave != null ? "141:" + wave.value : query != null ? "139:" + query.GroupKey : m.opcode.ToString());
            }
            return string.Join(" ", parts.ToArray());
        }

        public static void AreasLeftAreToldBeforeAreasEntered()
        {
            Stage((robot, navigator, link) =>
            {
                navigator.UpdateAreas(new List<byte> { 2, 9, 20 });
                link.sent.Clear();
                navigator.UpdateAreas(new List<byte> { 7, 11, 14 });
                Assert.Equal("141:2 141:9 141:20 139:7 139:11 139:14", Sent(link), "left, then entered");
                Assert.Equal("7 11 14", string.Join(" ", navigator.AreaKeys.ConvertAll(k => k.ToString()).ToArray()), "the keys seen now");
            });
        }

        public static void AScenesPlaceAndAScenePastTheTable()
        {
            Stage((robot, navigator, link) =>
            {
                navigator.SubPosition = 7;
                navigator.EnterScene(39);
                Assert.True(navigator.SubPosition == 0 && navigator.Zone == 1 && navigator.Group == 1
                            && robot.transform.position == RobotNavigator.Positions[39][0].Position, "scene 39 at place 0: " + robot.transform.position);
                Assert.Equal("139:7", Sent(link), "its area asked for");
                Vector3 stood = robot.transform.position;
                link.sent.Clear();
                navigator.EnterScene(99);
                Assert.True(navigator.Scene == 39 && robot.transform.position == stood && link.sent.Count == 0, "scene 99: where it stood, nothing sent");
                navigator.StartBattle(3);
                navigator.EnterScene(44);
                Assert.True(!navigator.InBattle && !navigator.PingPending && navigator.Zone == 3, "scene 44 ends the battle");
            });
        }

        // Scene 33's tagged objects that the spawn table also names become its spawn points under
        // the name's area key; the server's 139 for an area has its point report the enemies (137's
        // list form), one for an area without a point is ignored; without the spawn table there
        // are none.
        public static void AFieldScenesSpawnPointsReportTheirEnemiesWhenAsked()
        {
            Stage((robot, navigator, link) =>
            {
                RecordTableStore store = RecordTableStore.Instance;
                PackedRecordTable[] tables = store.tables;
                GameConfig.Instance.enemiesByName["g0"] = new EnemyConfig { id = 5, name = "g0", typeName = "trooper" };
                try
                {
                    var points = new Dictionary<string, EnemySpawnPointScript>();
                    foreach (string name in new[] { "Site2", "SiteBoss", "Ridge01", "Stray" })
                    {
                        GameObject go = SceneObjects.Make(name);
                        go.tag = TagNames.enemySpawn;
                        points[name] = go.AddComponent<EnemySpawnPointScript>();
                    }
                    store.tables = new PackedRecordTable[LevelContext.kSpawnTable + 1];
                    List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => navigator.EnterScene(33));
                    Assert.True(navigator.SpawnPoints.Count == 0 && log.Exists(l => l.Key == LogType.Error), "no spawn table: logged, no points");
                    PackedRecordTable table = LevelContextTablesTests.SpawnTable("Site2", 1, 0, new[] { "g0" });
                    store.tables[LevelContext.kSpawnTable] = table;
                    navigator.EnterScene(33);
                    EnemySpawnPointScript site = points["Site2"];
                    Assert.True(navigator.SpawnPoints.Count == 1 && navigator.SpawnPoints[1] == site && site.groupId == 1,
                                "only Site2, in both the table and scene 33's names, under its key 1");
                    Assert.True(site.entries.Count == 1 && site.entries[0].count == 10 && site.entries[0].configKey == 5, "the row's entry");
                    link.sent.Clear();
                    var query = new EnemyGroupQueryResponse();
                    query.Deserialize(new byte[] { 1, 0 });
                    query.HandleFor(robot.Driver);
                    var report = link.sent.Count == 1 ? link.sent[0] as SceneStateRequest : null;
                    Assert.True(report != null && report.GroupKey == 1 && !report.Single && report.Units.Count == 10 && !report.Flagged,
                                "139 for area 1: its ten enemies in 137's list form: " + Sent(link));
                    Assert.True(report.Units.TrueForAll(u => u.ConfigValue == 5 && u.EnemyType == (int)EnemyType.Trooper) && report.Units[9].Slot == 9,
                                "each enemy's record in slot order");
                    link.sent.Clear();
                    navigator.ApplySceneState(3);
                    Assert.True(link.sent.Count == 0 && navigator.StatesReported == 1, "area 3 has no point: ignored");
                }
                finally
                {
                    store.tables = tables;
                    GameConfig.Instance.enemiesByName.Remove("g0");
                }
            });
        }

        // The game's start (9) enters its level group's scene; a resume elsewhere (31) its scene.
        public static void TheServersStartAndResumeEnterTheirScenes()
        {
            Stage((robot, navigator, link) =>
            {
                var start = new GameStartReply();
                start.Deserialize(new byte[] { 0, 1, 0, 0, 0, 0, 37 });
                start.HandleFor(robot.Driver);
                Assert.True(navigator.Scene == 37 && navigator.Group == 1 && navigator.Zone == 0, "9: town 37, not " + navigator.Scene);
                var resume = new GameResumeReply();
                resume.Deserialize(new byte[] { 0, 1, 0, 35, 0, 0, 0, 0 });
                resume.HandleFor(robot.Driver);
                Assert.True(navigator.Scene == 35 && navigator.Group == 2, "31: town 35, not " + navigator.Scene);
            });
        }

        public static void ATownAsksForAnotherSceneAtMostEveryThirtySeconds()
        {
            Stage((robot, navigator, link) =>
            {
                navigator.EnterScene(32);
                link.sent.Clear();
                var at = new List<float>();
                for (int s = 0; s < 300; ++s)
                {
                    int before = link.sent.Count;
                    Frames(robot, navigator, 1f);
                    if (link.sent.Count > before && link.sent[link.sent.Count - 1] is SceneStatusRequest)
                        at.Add(s);
                }
                Assert.True(at.Count >= 9 && at.Count <= 10 && at[0] >= 29, "requests at " + string.Join(" ", at.ConvertAll(t => t.ToString()).ToArray()));
                for (int i = 1; i < at.Count; ++i)
                    Assert.True(at[i] - at[i - 1] >= 30, "30 s apart: " + at[i - 1] + " " + at[i]);
            });
        }

        public static void ATownBattleSendsItsMessageOnceAfterItsDelay()
        {
            Stage((robot, navigator, link) =>
            {
                navigator.EnterScene(37);
                link.sent.Clear();
                navigator.StartBattle(3);
                navigator.StartBattle(3);
                Frames(robot, navigator, 3f);
                Assert.Equal(0, link.sent.Count, "nothing within the delay");
                Frames(robot, navigator, 0.2f);
                var battle = link.sent.Count == 1 ? link.sent[0] as Message30 : null;
                Assert.True(battle != null && battle.valueA == 0 && battle.valueB == 2, "one 30 with the battle count 2: " + Sent(link));
                Frames(robot, navigator, 5f);
                Assert.Equal(1, link.sent.Count, "no other until the next start");
                navigator.EndBattle();
                Assert.True(navigator.BattleCount == 0 && !navigator.InBattle, "the end clears the count");
            });
        }
    }
}
