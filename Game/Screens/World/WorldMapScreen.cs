using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // An area of the world map's list.
    public class MapAreaRecord
    {
        public readonly AreaConfig Area;

        public MapAreaRecord(AreaConfig area)
        {
            Area = area ?? new AreaConfig();
        }
    }

    // A stage of the world map's list: its level, travel points and the open quest targets in it.
    public class MapStageRecord
    {
        const float kFar = 100000f;

        public readonly List<Vector3> QuestTargets = new List<Vector3>();
        public readonly List<TravelPointConfig> TravelPoints;
        public readonly LevelConfig Level;
        public bool QuestFlag;
        // Index into TravelPoints; 0 with no quest target, and past the end of an empty list.
        public int SelectedPoint;

        public MapStageRecord(LevelConfig level)
        {
            Level = level ?? new LevelConfig();
            List<TravelPointConfig> points;
            TravelPoints = GameConfig.Instance.travelPoints.TryGetValue(Level.levelId, out points) ? points : new List<TravelPointConfig>();
            bool online = StageQuestList.Online;
            QuestFlag = StageQuestList.OpenKind(online) == 1;
            foreach (StageQuest quest in StageQuestList.List(online))
            {
                if (quest.stage != Level.levelId)
                    continue;
                foreach (StageQuest.Target target in quest.targets)
                    if (!target.done)
                        QuestTargets.Add(new Vector3(target.x, 0f, target.z));
            }
            // The travel point nearest to any open target, the first on ties.
            float best = kFar;
            for (int i = 0; i < TravelPoints.Count; ++i)
                foreach (Vector3 target in QuestTargets)
                {
                    float d = Vector3.Distance(target, TravelPoints[i].position);
                    if (d < best)
                    {
                        best = d;
                        SelectedPoint = i;
                    }
                }
        }

        // The stage the chosen point hands on; -1 without a point.
        public int SelectedStageNumber
        {
            get { return SelectedPoint >= 0 && SelectedPoint < TravelPoints.Count ? TravelPoints[SelectedPoint].stage : -1; }
        }
    }

    public struct MapAreaEntry
    {
        public GameObject Entry;
        public MapAreaRecord Record;

        public MapAreaEntry(GameObject entry, MapAreaRecord record)
        {
            Entry = entry;
            Record = record;
        }
    }

    public struct MapStageEntry
    {
        public GameObject Entry;
        public MapStageRecord Record;

        public MapStageEntry(GameObject entry, MapStageRecord record)
        {
            Entry = entry;
            Record = record;
        }
    }

    // Scene 27, the walkable world's stage selection: the areas with the stages the player has
    // opened in each, the selected stage's name, description and mini-map with its travel points
    // and open quest targets, and the go button. A battle-map level goes on to the level action
    // scene; any other stage is handed to the world gate, which the player then walks through.
    public class WorldMapScreen : InteractiveElement
    {
        public const int kScene = 27;
        const string kLog = "world map: ";
        const int kHighlightKind = 2;

        static bool sOpen;
        public static int InitialSelection;

        public GameObject QuestBadgeTemplate;
        public GameObject AreaGroupTemplate;
        public GameObject AreaLabelTemplate;
        public GameObject StageEntryTemplate;
        public GameObject StageEntryTemplateAlt;
        public UiGrid AreaGrid;
        public StageHeader Header;
        // Its local scale is the mini-map rectangle's size.
        public GameObject MiniMapParent;
        public GameObject GoButton;
        public GameObject CloseButton;
        public GameObject MiniMap;
        public readonly List<MapAreaEntry> AreaEntries = new List<MapAreaEntry>();
        public List<MapAreaRecord> Areas = new List<MapAreaRecord>();
        public readonly List<MapStageEntry> StageEntries = new List<MapStageEntry>();
        public List<MapStageRecord> Stages = new List<MapStageRecord>();
        public GameObject HiddenObject;
        public GameObject PointMarkerTemplate;
        public GameObject PointMarkerParent;
        public readonly List<GameObject> PointMarkers = new List<GameObject>();
        public GameObject QuestMarkerTemplate;
        public GameObject QuestMarkerTemplateAlt;
        public GameObject QuestMarkerParent;
        public readonly List<GameObject> QuestMarkers = new List<GameObject>();
        public int SelectedStage = -1;
        public int LastQuestStage = -1;

        public static bool IsOpen { get { return sOpen; } }

        public static void OpenMap()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow != null)
                flow.Set(kScene, false, true, false);
            sOpen = true;
        }

        public static void CloseMap()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow != null)
                flow.Set(flow.Previous, false, false, false);
            sOpen = false;
        }

        protected override void Open()
        {
            base.Open();
            AutoClose = true;
            Hide(QuestBadgeTemplate);
            Hide(AreaGroupTemplate);
            Hide(AreaLabelTemplate);
            Hide(StageEntryTemplate);
            Hide(StageEntryTemplateAlt);
            Hide(HiddenObject);
            Hide(PointMarkerTemplate);
            Hide(QuestMarkerTemplate);
            Hide(QuestMarkerTemplateAlt);
            SelectedStage = -1;
            LastQuestStage = -1;
            PlayerData player = GameApp.Instance.playerData;
            InitialSelection = player != null ? player.record.mapSelection : 0;
            AddListeners(GoButton);
            AddListeners(CloseButton);
            // The base's start step is this screen's start: the lists follow at once.
            StageQuestList.Refresh(player != null ? player.questLog : null);
            LoadData();
            BuildAreaEntries();
            BuildStageEntries();
        }

        static void Hide(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }

        public override byte GetDecorationFlags()
        {
            return CloseButtonBit;
        }

        public override void RequestClose()
        {
            FlowLog.Write("world map: closed");
            ClosePending = true;
            CloseMap();
        }

        public void LoadData()
        {
            var areas = new List<MapAreaRecord>();
            foreach (AreaConfig area in GameConfig.Instance.areas.Values)
                areas.Add(new MapAreaRecord(area));
            var stages = new List<MapStageRecord>();
            PlayerData player = GameApp.Instance.playerData;
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (IsUnlocked(player, level))
                    stages.Add(new MapStageRecord(level));
            Areas = areas;
            Stages = stages;
        }

        // A level number whose state byte lies outside the player's states counts as locked.
        static bool IsUnlocked(PlayerData player, LevelConfig level)
        {
            int index = level.levelId - PlayerData.kFirstLevelId;
            return player != null && index >= 0 && index < player.levelStates.Length && player.levelStates[index] == 1;
        }

        bool HasStages(MapAreaRecord area)
        {
            foreach (MapStageRecord stage in Stages)
                if (stage.Level.areaId == area.Area.id)
                    return true;
            return false;
        }

        public void BuildAreaEntries()
        {
            for (int i = 0; i < Areas.Count; ++i)
            {
                MapAreaRecord area = Areas[i];
                GameObject entry;
                if (HasStages(area))
                {
                    entry = Copy(AreaGroupTemplate);
                    MapListGroup group = entry != null ? entry.GetComponent<MapListGroup>() : null;
                    if (group != null)
                    {
                        group.SetName(area.Area.name);
                        group.SetNumber(area.Area.id);
                    }
                }
                else
                {
                    entry = Copy(AreaLabelTemplate);
                    NumberLabel label = entry != null ? entry.GetComponent<NumberLabel>() : null;
                    if (label != null)
                        label.SetNumber(area.Area.id);
                }
                if (entry == null)
                    continue;
                entry.name = i + GameLiterals.WorldMap.EntryNameSeparator + entry.name;
                Place(entry, AreaGrid != null ? AreaGrid.transform : null);
                AreaEntries.Add(new MapAreaEntry(entry, area));
            }
            if (AreaGrid != null)
                AreaGrid.repositionNow = true;
        }

        static GameObject Copy(GameObject template)
        {
            return template != null ? (GameObject)Instantiate(template) : null;
        }

        static void Place(GameObject entry, Transform parent)
        {
            entry.transform.parent = parent;
            entry.transform.localPosition = Vector3.zero;
            entry.transform.localEulerAngles = Vector3.zero;
            entry.transform.localScale = Vector3.one;
            entry.SetActive(true);
        }

        // The group of the area entry at the level's area byte; null past the entries.
        MapListGroup GroupOf(byte area)
        {
            GameObject entry = area < AreaEntries.Count ? AreaEntries[area].Entry : null;
            return entry != null ? entry.GetComponent<MapListGroup>() : null;
        }

        public void BuildStageEntries()
        {
            bool online = StageQuestList.Online;
            for (int i = 0; i < Stages.Count; ++i)
            {
                MapStageRecord stage = Stages[i];
                GameObject entry = Copy(stage.Level.mapStage != stage.Level.levelId ? StageEntryTemplateAlt : StageEntryTemplate);
                StageEntryLabel label = entry != null ? entry.GetComponent<StageEntryLabel>() : null;
                if (label != null)
                {
                    label.SetText(stage.Level.title);
                    if (HoldsQuest(stage, online))
                    {
                        label.AttachBadge(Copy(QuestBadgeTemplate));
                        LastQuestStage = i;
                    }
                }
                StageEntries.Add(new MapStageEntry(entry, stage));
            }
            int start = LastQuestStage >= 0 ? LastQuestStage : InitialSelection;
            for (int i = 0; i < StageEntries.Count; ++i)
            {
                MapStageEntry entry = StageEntries[i];
                MapListGroup group = GroupOf(entry.Record.Level.areaId);
                if (group == null || entry.Entry == null)
                {
                    Debug.LogError(kLog + "stage " + entry.Record.Level.sceneName + " names area " + entry.Record.Level.areaId + ", which the list lacks");
                    if (entry.Entry != null)
                        entry.Entry.SetActive(false);
                    continue;
                }
                group.AddChild(entry.Entry);
                AddListeners(entry.Entry);
                if (i == start)
                {
                    group.Toggle();
                    SelectStage(i);
                }
            }
        }

        static bool HoldsQuest(MapStageRecord stage, bool online)
        {
            foreach (StageQuest quest in StageQuestList.List(online))
                if (quest.stage == stage.Level.levelId)
                    return true;
            return false;
        }

        public void SelectStage(int i)
        {
            if (i < 0 || i >= StageEntries.Count)
                return;
            FlowLog.Write("world map: " + StageEntries[i].Record.Level.sceneName + " selected");
            if (SelectedStage >= 0 && SelectedStage < StageEntries.Count && StageEntries[SelectedStage].Entry != null)
                UIPrefabSpawner.Instance.DestroyChildren(StageEntries[SelectedStage].Entry);
            SelectedStage = i;
            MapStageEntry entry = StageEntries[i];
            if (entry.Entry != null)
                UIPrefabSpawner.Instance.SpawnDefault(entry.Entry, kHighlightKind);
            if (Header != null)
            {
                Header.SetName(entry.Record.Level.title);
                Header.SetDescription(entry.Record.Level.description);
            }
            ShowMiniMap(entry.Record);
            ShowPointMarkers(entry.Record);
            ShowQuestMarkers(entry.Record);
            if (GoButton != null)
                GoButton.SetActive(!IsCurrentStage(entry.Record));
        }

        public static bool IsCurrentStage(MapStageRecord stage)
        {
            GameApp app = GameApp.Instance;
            return app.worldState != null && app.playerData != null && app.worldState.LevelId == stage.Level.levelId
                && app.playerData.currentArea == stage.Level.areaId;
        }

        void ShowMiniMap(MapStageRecord stage)
        {
            DestroyMiniMap();
            var prefab = Resources.Load(GameLiterals.WorldMap.MiniMapFolder + stage.Level.sceneName) as GameObject;
            if (prefab == null || MiniMapParent == null)
            {
                Debug.Log(kLog + "no mini-map of " + stage.Level.sceneName);
                return;
            }
            // The pictures are stored inactive: parented before they wake, their widgets join the
            // screen's panel rather than make one of their own.
            MiniMap = (GameObject)Instantiate(prefab);
            MiniMap.transform.parent = MiniMapParent.transform;
            MiniMap.transform.localPosition = Vector3.zero;
            MiniMap.transform.localRotation = Quaternion.identity;
            MiniMap.transform.localScale = Vector3.one;
            MiniMap.SetActive(true);
        }

        void DestroyMiniMap()
        {
            if (MiniMap != null)
                SceneUtil.DestroyTree(MiniMap);
            MiniMap = null;
        }

        // A world position on the mini-map rectangle: the level's world bounds map linearly onto
        // it. Equal bounds along an axis put the marker on the rectangle's middle line.
        public Vector3 MapPosition(LevelConfig level, Vector3 world)
        {
            Vector3 size = MiniMapParent != null ? MiniMapParent.transform.localScale : Vector3.one;
            Vector2 min = level.WorldMin, max = level.WorldMax;
            float spanX = max.x - min.x, spanZ = max.y - min.y;
            float u = spanX == 0f ? size.x / 2f : (world.x - min.x) * size.x / spanX;
            float v = spanZ == 0f ? size.y / 2f : (world.z - min.y) * size.y / spanZ;
            return new Vector3(u - size.x / 2f, v - size.y / 2f, 0f);
        }

        void ShowPointMarkers(MapStageRecord stage)
        {
            Clear(PointMarkers);
            foreach (TravelPointConfig point in stage.TravelPoints)
            {
                GameObject marker = Marker(PointMarkerTemplate, PointMarkerParent, stage.Level, point.position);
                if (marker == null)
                    continue;
                PointMarkers.Add(marker);
                AddListeners(marker);
            }
        }

        void ShowQuestMarkers(MapStageRecord stage)
        {
            Clear(QuestMarkers);
            GameObject template = stage.QuestFlag ? QuestMarkerTemplate : QuestMarkerTemplateAlt;
            foreach (Vector3 target in stage.QuestTargets)
            {
                GameObject marker = Marker(template, QuestMarkerParent, stage.Level, target);
                if (marker != null)
                    QuestMarkers.Add(marker);
            }
        }

        GameObject Marker(GameObject template, GameObject parent, LevelConfig level, Vector3 world)
        {
            if (template == null || parent == null)
                return null;
            var marker = (GameObject)Instantiate(template);
            marker.transform.parent = parent.transform;
            marker.transform.localPosition = MapPosition(level, world);
            marker.transform.localRotation = Quaternion.identity;
            marker.transform.localScale = Vector3.one;
            marker.SetActive(true);
            return marker;
        }

        static void Clear(List<GameObject> markers)
        {
            foreach (GameObject marker in markers)
                if (marker != null)
                    SceneUtil.DestroyTree(marker);
            markers.Clear();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            MapStageRecord selected = SelectedStage >= 0 && SelectedStage < StageEntries.Count ? StageEntries[SelectedStage].Record : null;
            if (button == CloseButton)
                CloseMap();
            if (button == GoButton)
            {
                if (selected != null)
                    StartStage(selected);
                return;
            }
            for (int i = 0; i < StageEntries.Count; ++i)
            {
                if (StageEntries[i].Entry != button)
                    continue;
                if (i == SelectedStage)
                    StartStage(selected);
                else
                    SelectStage(i);
                return;
            }
            if (selected == null)
                return;
            for (int j = 0; j < PointMarkers.Count; ++j)
            {
                if (PointMarkers[j] != button)
                    continue;
                if (j == selected.SelectedPoint)
                    StartStage(selected);
                else
                    selected.SelectedPoint = j;
                return;
            }
        }

        public void StartStage(MapStageRecord stage)
        {
            if (stage == null)
                return;
            if (MapProgressTracker.IsMapLevel(stage.Level.levelId))
            {
                AutoClose = false;
                DestroyMiniMap();
                CloseMap();
                LevelActionDialog.OpenForLevel(stage.Level.mapStage);
                return;
            }
            PlayerData player = GameApp.Instance.playerData;
            if (player != null)
                player.record.mapSelection = (byte)SelectedStage;
            if (IsCurrentStage(stage))
                return;
            if (WorldGate.Instance != null)
                WorldGate.Instance.SetDestination(stage.Level.sceneName, stage.SelectedStageNumber);
            FlowLog.Write("world map: " + stage.Level.sceneName + " chosen");
            DestroyMiniMap();
            CloseMap();
        }
    }
}
