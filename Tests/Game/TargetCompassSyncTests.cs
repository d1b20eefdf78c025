using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The HUD's heading strip over the content's display: its refresh every 0.05 s, enemies' angles
    // from the hero's facing pinned at ±50, pools running out, fallen members moving to their kind,
    // the quest markers all pointing at the nearest undone objective, and control points, the
    // level's own as the server's board reverses their holds.
    public static class TargetCompassSyncTests
    {
        sealed class Source : ICompassSource
        {
            public Dictionary<object, CompassQuest> quests;
            public Dictionary<string, CompassPoint> points;
            public int scene = 3;
            public Dictionary<object, CompassQuest> GetOfferedQuests() { return quests; }
            public Dictionary<string, CompassPoint> GetControlPoints() { return points; }
            public int CurrentSceneId { get { return scene; } }
        }

        static Enemy EnemyAt(HudStage stage, string id, Vector3 at)
        {
            var enemy = new Enemy { level = 1, maxHealth = 10, health = 10, isActive = true };
            enemy.Bind(stage.Keep(new GameObject(id)));
            enemy.transform.position = at;
            UserStateHUD.Instance.EnsureUnitEntry(id, enemy);
            return enemy;
        }

        static TargetCompass CompassOf(HudStage stage)
        {
            TargetCompass compass = stage.root.GetComponentInChildren<TargetCompass>();
            stage.Frames(1);
            return compass;
        }

        static Vector3 At(CompassMarker m)
        {
            return m.transform.localPosition;
        }

        public static void EnemiesSitAtTheirDirectionPinnedAtFiftyDegrees()
        {
            using (var stage = new HudStage())
            {
                stage.player.transform.position = Vector3.zero;
                stage.player.transform.rotation = Quaternion.identity;
                TargetCompass compass = CompassOf(stage);
                Assert.True(compass.enemyPool.Length == 8 && compass.questPool.Length == 1 && compass.partyPool.Length == 4 && compass.downPool.Length == 4 && compass.pointPool.Length == 4,
                    "pools of 8, 1, 4, 4, 4");
                EnemyAt(stage, "ahead", new Vector3(0, 0, 10));
                EnemyAt(stage, "right", new Vector3(10, 0, 0));
                EnemyAt(stage, "left", new Vector3(-10, 0, 0));
                EnemyAt(stage, "behind", new Vector3(0, 0, -10));
                compass.Refresh();
                CompassMarker ahead = compass.enemyMarkers["ahead"];
                Vector2 o = ahead.origin;
                Assert.Near(new Vector3(o.x, o.y + 50, 0), At(ahead), 1e-3f, "straight ahead: (ox, oy + 50)");
                float edge = 50f * Mathf.Sin(50f * Mathf.PI / 180f) * ahead.horizontalScale;
                Assert.Near(o.x + edge, At(compass.enemyMarkers["right"]).x, 1e-3f, "90: pinned at the right edge");
                Assert.Near(o.x - edge, At(compass.enemyMarkers["left"]).x, 1e-3f, "-90: pinned at the left edge");
                Assert.Near(o.x - edge, At(compass.enemyMarkers["behind"]).x, 1e-3f, "180 normalises to -180 and shows at -50");
                Assert.Near(-50f, TargetCompass.AngleOf(new Vector3(0, 0, -10)), 1e-3f, "behind: -50");

                for (int i = 0; i < 6; ++i)
                    EnemyAt(stage, "more" + i, new Vector3(i, 0, 10));
                compass.Refresh();
                Assert.Equal(8, compass.enemyMarkers.Count, "the pool runs out at 8");
                UserStateHUD.Instance.RemoveUnitEntry("ahead");
                compass.Refresh();
                Assert.True(!compass.enemyMarkers.ContainsKey("ahead") && !ahead.gameObject.activeSelf && compass.enemyMarkers.Count == 7, "a removed enemy's marker goes");
                compass.Refresh();
                Assert.True(compass.enemyMarkers.Count == 8 && ahead.gameObject.activeSelf, "and a waiting enemy takes it on the next refresh");
            }
        }

        public static void TheRefreshRunsOnlyAfterFiftyMilliseconds()
        {
            using (var stage = new HudStage())
            {
                TargetCompass compass = CompassOf(stage);
                HostClock.Frames(1, 0.06f);
                float first = compass.lastUpdate;
                EnemyAt(stage, "late", new Vector3(0, 0, 10));
                HostClock.Frames(1, 0.03f);
                Assert.True(compass.lastUpdate == first && !compass.enemyMarkers.ContainsKey("late"), "0.03 s later: no refresh");
                HostClock.Frames(1, 0.03f);
                Assert.True(compass.lastUpdate > first && compass.enemyMarkers.ContainsKey("late"), "0.06 s after the last: refreshed");
            }
        }

        public static void QuestMarkersPointAtTheNearestUndoneObjective()
        {
            var source = new Source();
            ICompassSource before = TargetCompass.source;
            TargetCompass.source = source;
            try
            {
                using (var stage = new HudStage())
                {
                    stage.player.transform.position = Vector3.zero;
                    TargetCompass compass = CompassOf(stage);
                    // Objectives are (x, done, z): the nearest one is done. A second quest finds
                    // the pool of one taken.
                    var quest = new CompassQuest { sceneId = 3 };
                    quest.objectives.Add(new Vector3(1, 1, 1));
                    quest.objectives.Add(new Vector3(30, 0, 0));
                    quest.objectives.Add(new Vector3(0, 0, 20));
                    source.quests = new Dictionary<object, CompassQuest> { { "first", quest }, { "second", new CompassQuest { sceneId = 3 } } };
                    compass.Refresh();
                    Assert.Equal(1, compass.questMarkers.Count, "one quest marker in the pool");
                    CompassMarker marker = First(compass.questMarkers);
                    Assert.Near(marker.origin.y + 50f, At(marker).y, 1e-3f, "it points ahead, at the nearest undone objective (0, 20)");
                    source.quests = null;
                    compass.Refresh();
                    Assert.True(compass.questMarkers.Count == 0 && !marker.gameObject.activeSelf, "no quests: hidden");
                }
            }
            finally
            {
                TargetCompass.source = before;
            }
        }

        static CompassMarker First(Dictionary<object, CompassMarker> markers)
        {
            foreach (CompassMarker m in markers.Values)
                return m;
            return null;
        }

        public static void ControlPointsShowWhileReversedAndPastThePoolAreIgnored()
        {
            var source = new Source();
            ICompassSource before = TargetCompass.source;
            TargetCompass.source = source;
            List<VersusPoint> records = UserStateHUD.Instance.VersusState.Points;
            try
            {
                using (var stage = new HudStage())
                {
                    TargetCompass compass = CompassOf(stage);
                    records.Clear();
                    for (int i = 0; i < 6; ++i)
                        records.Add(new VersusPoint { Id = i, Owner = 0, Flag = true });
                    source.points = new Dictionary<string, CompassPoint>
                    {
                        { "a", new CompassPoint { index = 0, position = new Vector3(0, 0, 10) } },
                        { "beyond", new CompassPoint { index = 5, position = new Vector3(0, 0, 10) } },
                        { "unlisted", new CompassPoint { index = 9, position = new Vector3(0, 0, 10) } },
                    };
                    for (int i = 0; i < 3; ++i)
                        compass.Refresh();
                    Assert.True(compass.pointMarkers.Count == 1 && compass.pointMarkers.ContainsKey("a"), "index 5 is past the pool of 4, 9 past the records");
                    CompassMarker a = compass.pointMarkers["a"];
                    Assert.True(a.transform.localScale == new Vector3(1.5f, 1.5f, 1.5f) && a.sprite.color.Equals(compass.neutralColour), "a neutral point: white at 1.5");
                    records[0].Flag = false;
                    compass.Refresh();
                    Assert.True(compass.pointMarkers.Count == 0 && !a.gameObject.activeSelf, "no longer reversed: hidden");
                }
            }
            finally
            {
                records.Clear();
                TargetCompass.source = before;
            }
        }

        // In play the points are the level's tagged capture points, and their records the team
        // board's: a point whose owner's hold is being taken shows in its owner's colour.
        public static void TheLevelsCapturePointsShowWhileTheServerReversesTheirHold()
        {
            ICompassSource before = TargetCompass.source;
            LevelContext contextBefore = GameApp.Instance.levelContext;
            TeamState teamBefore = GameApp.Instance.teamState;
            var context = new LevelContext();
            var team = new TeamState();
            GameApp.Instance.levelContext = context;
            GameApp.Instance.teamState = team;
            QuestHudSource.Install();
            try
            {
                using (var stage = new HudStage())
                {
                    foreach (int id in new[] { 1, 3 })
                    {
                        GameObject point = stage.Keep(new GameObject("Point" + id));
                        point.tag = TagNames.capturePoint;
                        point.AddComponent<CapturePoint>().pointId = id;
                        point.transform.position = new Vector3(id, 0, 10);
                    }
                    stage.Keep(new GameObject("Untagged")).AddComponent<CapturePoint>().pointId = 2;
                    stage.Keep(new GameObject("NoPoint")).tag = TagNames.capturePoint;
                    context.CollectControlPoints();
                    Assert.True(context.ControlPoints.Count == 2 && context.ControlPoints["3"].index == 3 && context.ControlPoints["3"].position == new Vector3(3, 0, 10),
                                "the tagged capture points by their ids, with their places");
                    for (int key = 0; key < TeamState.PointCount; ++key)
                        team.points[key] = new TargetPointInfo(null, 0, 0, 100);
                    // Point 3 is side B's (2) while side A's progress leans toward it; point 1 is A's, unchallenged.
                    team.points[3] = new TargetPointInfo(null, 2, 40, 100);
                    team.points[1] = new TargetPointInfo(null, 1, 60, 100);
                    UserStateHUD.Instance.RefreshVersusState();
                    TargetCompass compass = CompassOf(stage);
                    for (int i = 0; i < 3; ++i)
                        compass.Refresh();
                    Assert.True(compass.pointMarkers.Count == 1 && compass.pointMarkers.ContainsKey("3"), "only the point being taken");
                    Assert.True(compass.pointMarkers["3"].sprite.color.Equals(compass.sideColour1), "in side B's colour");
                }
            }
            finally
            {
                UserStateHUD.Instance.VersusState.Points.Clear();
                GameApp.Instance.levelContext = contextBefore;
                GameApp.Instance.teamState = teamBefore;
                TargetCompass.source = before;
            }
        }
    }
}
