using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The world map's lists, selection and start over a small level table: what is listed, which
    // stage is selected at start, taps on entries and travel points, and what a start hands on.
    public static class WorldMapSelectionTests
    {
        sealed class PlacedQuest : Quest
        {
            readonly PointList mPoints;

            public PlacedQuest(int id, PointList points) : base(id)
            {
                kind = 1;
                mPoints = points;
            }

            public override Dictionary<string, PointList> GetMarkerPoints(QuestState state)
            {
                return new Dictionary<string, PointList> { { id.ToString(), mPoints } };
            }
        }

        sealed class Map : IDisposable
        {
            readonly GameApp mApp = GameApp.Instance;
            readonly Dictionary<string, LevelConfig> mLevels = GameConfig.Instance.levels;
            readonly Dictionary<int, AreaConfig> mAreas = GameConfig.Instance.areas;
            readonly Dictionary<byte, List<TravelPointConfig>> mPoints = GameConfig.Instance.travelPoints;
            readonly PlayerData mPlayer = GameApp.Instance.playerData;
            readonly SceneChangeRequest mFlow = GameApp.Instance.mainController;
            readonly byte mLevelId = GameApp.Instance.GetWorldState().LevelId;
            readonly List<GameObject> mMade = new List<GameObject>();
            public readonly RecordingController flow;
            public readonly PlayerData player = new PlayerData();
            public readonly WorldGate gate;
            public WorldMapScreen screen;
            public readonly List<string> errors = new List<string>();

            public Map()
            {
                HostClock.WarmUp();
                GameConfig config = GameConfig.Instance;
                config.levels = new Dictionary<string, LevelConfig>();
                config.areas = new Dictionary<int, AreaConfig>();
                config.travelPoints = new Dictionary<byte, List<TravelPointConfig>>();
                config.areas[0] = new AreaConfig { id = 0, name = "Hub" };
                config.areas[1] = new AreaConfig { id = 1, name = "Fields" };
                mApp.playerData = player;
                player.record.ResetForNewGame();
                flow = Make("flow").AddComponent<RecordingController>();
                flow.throwOnUpdate = int.MinValue;
                mApp.mainController = flow;
                gate = Make("gate").AddComponent<WorldGate>();
                Application.RegisterLogCallback((text, trace, type) =>
                {
                    if (type == LogType.Error)
                        errors.Add(text);
                });
            }

            // A level of the table with its state byte (none past the player's states).
            public LevelConfig Level(string scene, byte id, byte area, byte state)
            {
                var level = new LevelConfig
                {
                    levelId = id, sceneName = scene, areaId = area, title = scene + " title", description = scene + " text",
                    mapLeft = new Vector3(-10f, 0f, 0f), mapRight = new Vector3(10f, 0f, 20f), mapBottom = new Vector3(0f, 0f, -20f),
                };
                GameConfig.Instance.levels[scene] = level;
                int index = id - PlayerData.kFirstLevelId;
                if (index >= 0 && index < player.levelStates.Length)
                    player.levelStates[index] = state;
                return level;
            }

            public void Points(byte id, params Vector3[] at)
            {
                var list = new List<TravelPointConfig>();
                for (int i = 0; i < at.Length; ++i)
                    list.Add(new TravelPointConfig { levelId = id, stage = (byte)(10 + i), position = at[i] });
                GameConfig.Instance.travelPoints[id] = list;
            }

            // An accepted quest with its targets in an area: the map shows them in the area's first
            // level.
            public PointList Quest(byte area, params Vector3[] targets)
            {
                var points = new PointList { value = area };
                foreach (Vector3 t in targets)
                    points.entries.Add(new PointEntry { point = new Vector2(t.x, t.z) });
                int id = 100 + player.questLog.active.Count;
                player.questLog.active.Add(new QuestState { quest = new PlacedQuest(id, points), questId = id, status = QuestState.kAccepted });
                return points;
            }

            GameObject Make(string name)
            {
                var go = new GameObject(name);
                mMade.Add(go);
                return go;
            }

            GameObject Template(GameObject root, string name)
            {
                var go = new GameObject(name);
                go.transform.parent = root.transform;
                return go;
            }

            // The screen with its templates; its start runs on the next frame.
            public WorldMapScreen Open()
            {
                GameObject root = Make("WorldMap");
                screen = root.AddComponent<WorldMapScreen>();
                GameObject group = Template(root, "Group");
                MapListGroup list = group.AddComponent<MapListGroup>();
                list.RowHolder = Template(group, "Rows");
                screen.AreaGroupTemplate = group;
                screen.AreaLabelTemplate = Template(root, "Label");
                screen.AreaLabelTemplate.AddComponent<NumberLabel>();
                screen.StageEntryTemplate = Template(root, "Entry");
                screen.StageEntryTemplate.AddComponent<StageEntryLabel>().BadgeAnchor = Template(screen.StageEntryTemplate, "Anchor");
                screen.StageEntryTemplateAlt = screen.StageEntryTemplate;
                screen.QuestBadgeTemplate = Template(root, "Badge");
                screen.AreaGrid = Template(root, "Grid").AddComponent<TarneKits.Widgets.UiGrid>();
                screen.MiniMapParent = Template(root, "MiniMap");
                screen.MiniMapParent.transform.localScale = new Vector3(200f, 100f, 1f);
                screen.PointMarkerTemplate = Template(root, "Point");
                screen.PointMarkerParent = Template(root, "Points");
                screen.QuestMarkerTemplate = Template(root, "Quest");
                screen.QuestMarkerTemplateAlt = Template(root, "OtherQuest");
                screen.QuestMarkerParent = Template(root, "Quests");
                screen.GoButton = Template(root, "Go");
                screen.CloseButton = Template(root, "Close");
                HostClock.Frames(1, 0.1f);
                WorldMapScreen.OpenMap();
                flow.pending = false;
                return screen;
            }

            public string Listed()
            {
                var names = new List<string>();
                foreach (MapStageRecord stage in screen.Stages)
                    names.Add(stage.Level.sceneName);
                return string.Join(",", names.ToArray());
            }

            public void Dispose()
            {
                Application.RegisterLogCallback(null);
                WorldMapScreen.CloseMap();
                StageQuestList.Refresh(null);
                GameConfig.Instance.levels = mLevels;
                GameConfig.Instance.areas = mAreas;
                GameConfig.Instance.travelPoints = mPoints;
                mApp.playerData = mPlayer;
                mApp.mainController = mFlow;
                mApp.GetWorldState().LevelId = mLevelId;
                mApp.worldState.CurrentStage = 0;
                foreach (GameObject each in mMade)
                    if (each != null)
                        TarneEngine.Object.DestroyImmediate(each, false);
                mMade.Clear();
            }
        }

        public static void OnlyOpenedLevelsAreListedAndTheLastQuestStageIsSelected()
        {
            using (var map = new Map())
            {
                map.Level("Hub", 32, 0, 1);
                map.Level("Farm", 33, 1, 1);
                map.Level("Mill", 34, 1, 2);
                map.Level("Lake", 35, 1, 1);
                map.Level("Beyond", 60, 1, 1);
                map.Level("Nowhere", 36, 3, 1);
                map.Quest(0, new Vector3(1f, 0f, 1f));
                map.Quest(1, new Vector3(2f, 0f, 2f));
                map.Quest(7, new Vector3(3f, 0f, 3f));
                WorldMapScreen screen = map.Open();
                Assert.Equal("Hub,Farm,Lake,Nowhere", map.Listed(), "state 2 and a state past the player's bytes are not listed");
                Assert.Equal(2, screen.AreaEntries.Count, "both areas have stages: two groups");
                Assert.True(screen.AreaEntries[1].Entry.name.StartsWith("1_"), "entries named by their index: " + screen.AreaEntries[1].Entry.name);
                MapListGroup fields = screen.AreaEntries[1].Entry.GetComponent<MapListGroup>();
                Assert.True(fields.RowCount == 2 && !fields.Collapsed, "Farm and Lake in the open Fields group");
                Assert.True(screen.LastQuestStage == 1 && screen.SelectedStage == 1, "the later quest stage, Farm, selected: " + screen.SelectedStage);
                Assert.True(screen.StageEntries[0].Entry.GetComponent<StageEntryLabel>().BadgeAnchor.transform.childCount == 1
                            && screen.StageEntries[2].Entry.GetComponent<StageEntryLabel>().BadgeAnchor.transform.childCount == 0,
                            "the quests' stages carry a badge, Lake none; the quest in an area without levels shows nowhere");
                Assert.Equal(1, map.errors.Count, "the stage of an area with no entry logged: " + string.Join("|", map.errors.ToArray()));
                Assert.True(!screen.StageEntries[3].Entry.activeSelf, "and left out of the groups");
                Assert.True(screen.GoButton.activeSelf, "another stage: Go shown");
            }
        }

        public static void ASecondTapOnTheSelectedEntryStartsIt()
        {
            using (var map = new Map())
            {
                map.Level("Hub", 32, 0, 1);
                map.Level("Farm", 33, 1, 1);
                map.Points(33, new Vector3(-10f, 0f, -20f), new Vector3(10f, 0f, 20f));
                WorldMapScreen screen = map.Open();
                Assert.Equal(0, screen.SelectedStage, "no quest: the record's selection, 0");
                screen.OnButtonClick(screen.StageEntries[1].Entry);
                Assert.True(screen.SelectedStage == 1 && !map.flow.pending && map.gate.DestinationLevel == null, "a first tap only selects");
                Assert.Equal(2, screen.PointMarkers.Count, "one marker per travel point");
                Assert.Near(new Vector3(-100f, -50f, 0f), screen.PointMarkers[0].transform.localPosition, 1e-3f, "the bounds' minimum: the lower left corner");
                Assert.Near(new Vector3(100f, 50f, 0f), screen.PointMarkers[1].transform.localPosition, 1e-3f, "the maximum: the upper right");
                screen.OnButtonClick(screen.StageEntries[1].Entry);
                Assert.True(map.gate.DestinationLevel == "Farm" && map.gate.DestinationStage == 10, "the second tap hands Farm's first point to the gate");
                Assert.True(map.flow.pending && !WorldMapScreen.IsOpen && map.player.record.mapSelection == 1, "the map closed, the selection kept");
            }
        }

        public static void ATravelPointTappedTwiceStartsThere()
        {
            using (var map = new Map())
            {
                map.Level("Farm", 33, 1, 1);
                map.Points(33, new Vector3(-5f, 0f, 0f), new Vector3(5f, 0f, 5f), new Vector3(8f, 0f, 8f));
                // The second spot, on the first point, is reached: neither marked nor pulling the choice.
                map.Quest(1, new Vector3(6f, 0f, 6f), new Vector3(-5f, 0f, 0f)).entries[1].value = 1;
                WorldMapScreen screen = map.Open();
                MapStageRecord farm = screen.Stages[0];
                Assert.True(farm.SelectedPoint == 1 && farm.QuestTargets.Count == 1, "the point nearest the open quest target selected");
                Assert.True(screen.QuestMarkers.Count == 1 && screen.QuestMarkers[0].name.StartsWith("Quest"), "its marker from the open-quest template");
                screen.OnButtonClick(screen.PointMarkers[2]);
                Assert.True(farm.SelectedPoint == 2 && map.gate.DestinationLevel == null, "a tap selects the point");
                screen.OnButtonClick(screen.PointMarkers[2]);
                Assert.True(map.gate.DestinationLevel == "Farm" && map.gate.DestinationStage == 12, "tapped again: started with its stage");
            }
        }

        public static void TheCurrentStageOnlyKeepsTheSelection()
        {
            using (var map = new Map())
            {
                map.Level("Hub", 32, 0, 1);
                map.Level("Farm", 33, 1, 1);
                GameApp.Instance.GetWorldState().LevelId = 33;
                map.player.currentArea = 1;
                map.player.record.mapSelection = 1;
                WorldMapScreen screen = map.Open();
                Assert.True(screen.SelectedStage == 1 && !screen.GoButton.activeSelf, "the selection read back; Go hidden where the player stands");
                screen.OnButtonClick(screen.StageEntries[1].Entry);
                Assert.True(!map.flow.pending && WorldMapScreen.IsOpen && map.gate.DestinationLevel == null, "the map stays, nothing handed on");
                screen.OnButtonClick(screen.GoButton);
                Assert.True(!map.flow.pending && map.player.record.mapSelection == 1, "Go alike");
                screen.SelectStage(5);
                screen.SelectStage(-1);
                Assert.Equal(1, screen.SelectedStage, "an index outside the list does nothing");
            }
        }

        public static void GoWithoutASelectionOrPointsAndEqualBounds()
        {
            using (var map = new Map())
            {
                LevelConfig flat = map.Level("Farm", 33, 1, 1);
                flat.mapLeft = flat.mapRight = flat.mapBottom = new Vector3(3f, 0f, 3f);
                WorldMapScreen screen = map.Open();
                Assert.Near(Vector3.zero, screen.MapPosition(flat, new Vector3(40f, 0f, -7f)), 1e-4f, "equal bounds: the rectangle's centre");
                Assert.Equal(-1, screen.Stages[0].SelectedStageNumber, "no travel point: stage -1");
                screen.SelectedStage = -1;
                screen.OnButtonClick(screen.GoButton);
                Assert.True(!map.flow.pending && map.gate.DestinationLevel == null, "Go with nothing selected does nothing");
                screen.OnButtonClick(screen.StageEntries[0].Entry);
                screen.OnButtonClick(screen.StageEntries[0].Entry);
                Assert.True(map.gate.DestinationLevel == "Farm" && map.gate.DestinationStage == -1 && map.errors.Count == 0, "started with stage -1");
            }
        }
    }
}
