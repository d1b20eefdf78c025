using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The world map's steps both of its scenarios share: a new character in the World hub walks
    // up to the map stone until the map opens, and the map lists the areas and the opened stages.
    public static class WorldMapSteps
    {
        public const string Hub = "World";
        public const string Fields = "Area1";

        // The relic errand: its spots lie in Area1's area.
        public const int FieldsQuest = 2;

        // `selected`: the stage the map selects at its start; `quest`: one taken before the walk (0: none).
        public static IEnumerator OpenByWalking(ScenarioDriver driver, string selected, int quest = 0)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts in the hub.
            yield return driver.WaitFor(() => Application.loadedLevelName == Hub && WorldSceneController.IsReady, 25, "the World hub ready");
            LocalHero hero = app.worldState.LocalPlayer;
            GameObject stone = GameObject.Find("MapStone");
            driver.Check(stone != null && hero != null && WorldGate.Instance != null, "the hub holds the map stone, the gate and the hero");
            if (quest != 0)
                driver.Check(app.playerData.questLog.Accept(quest) != null, "quest " + quest + " taken before the walk");
            // The spawn effect ends after its second.
            for (int i = 0; i < 75; ++i)
                yield return null;
            driver.Check(!WorldMapScreen.IsOpen && WorldGate.Instance.DestinationLevel == null, "the map closed and the gate without a destination at the start");
            hero.MoveTo(stone.transform.position + new Vector3(0f, 0f, -3f));
            yield return driver.WaitFor(() => WorldMapScreen.IsOpen, 15, "the map opens as the hero comes within 5 units");
            float distance = Vector3.Distance(hero.Position, stone.transform.position);
            driver.Check(distance < 5f && distance > 3.5f, "opened on the way in, " + distance + " units away");
            yield return driver.WaitFor(() => app.mainController.Current == WorldMapScreen.kScene && Screen() != null, 3, "scene 27 shows the map");
            WorldMapScreen map = Screen();
            yield return null;
            driver.Check(map.AreaEntries.Count == 2 && map.AreaEntries[0].Entry.GetComponent<MapListGroup>() != null
                         && map.AreaEntries[1].Entry.GetComponent<MapListGroup>() != null, "two areas, each a group with stages");
            driver.Check(map.Stages.Count == 2 && map.Stages[0].Level.sceneName == Hub && map.Stages[1].Level.sceneName == Fields,
                         "the opened stages only: " + Listed(map));
            driver.Check(map.SelectedStage == Index(map, selected), "selected at the start: " + selected + ", not " + map.SelectedStage);
            FlowLog.Write("world map: opened, " + map.Stages.Count + " stages");
        }

        public static WorldMapScreen Screen()
        {
            return (WorldMapScreen)Object.FindObjectOfType(typeof(WorldMapScreen));
        }

        public static int Index(WorldMapScreen map, string scene)
        {
            for (int i = 0; i < map.StageEntries.Count; ++i)
                if (map.StageEntries[i].Record.Level.sceneName == scene)
                    return i;
            return -1;
        }

        static string Listed(WorldMapScreen map)
        {
            var names = new System.Collections.Generic.List<string>();
            foreach (MapStageRecord stage in map.Stages)
                names.Add(stage.Level.sceneName);
            return string.Join(",", names.ToArray());
        }

        // Area1's entry selected: its group opened, its travel points on the mini-map.
        public static IEnumerator SelectFields(ScenarioDriver driver, WorldMapScreen map)
        {
            int fields = Index(map, Fields);
            MapListGroup group = map.AreaEntries[1].Entry.GetComponent<MapListGroup>();
            QuestSteps.Click(group.HeaderButton);
            yield return driver.WaitFor(() => !group.Collapsed && !group.Busy, 2, "Area1's group opens");
            QuestSteps.Click(map.StageEntries[fields].Entry);
            driver.Check(map.SelectedStage == fields && map.GoButton.activeSelf, "a first tap selects Area1, Go shown");
            driver.Check(map.MiniMap != null && map.MiniMap.name.StartsWith(Fields), "Area1's mini-map shows");
            driver.Check(map.PointMarkers.Count == map.StageEntries[fields].Record.TravelPoints.Count && map.PointMarkers.Count > 0,
                         "one marker per travel point: " + map.PointMarkers.Count);
            FlowLog.Write("world map: Area1 selected");
        }
    }

    // With the relic errand taken, walking up to the map stone opens the map on Area1, the errand's
    // stage, with its badge and spots; a tap on the selected entry hands the travel point nearest
    // the spots to the gate and closes the map; the hero walks into the gate, the exit fade runs
    // and Area1 loads.
    [Scenario("WorldMapStart")]
    public sealed class WorldMapStartScenario : Scenario
    {
        // The middle of a drawn widget, clear of its outline.
        static Rect Core(Rect at)
        {
            return new Rect(at.x + at.width / 2f - 3f, at.y + at.height / 2f - 3f, 6f, 6f);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return WorldMapSteps.OpenByWalking(driver, WorldMapSteps.Fields, WorldMapSteps.FieldsQuest);
            WorldMapScreen map = WorldMapSteps.Screen();
            int fields = WorldMapSteps.Index(map, WorldMapSteps.Fields);
            MapStageRecord stage = map.StageEntries[fields].Record;
            MapListGroup group = map.AreaEntries[1].Entry.GetComponent<MapListGroup>();
            var badge = map.StageEntries[fields].Entry.GetComponent<StageEntryLabel>().BadgeAnchor.transform;
            driver.Check(map.LastQuestStage == fields && badge.childCount == 1 && badge.GetChild(0).gameObject.activeInHierarchy,
                         "the quest's stage carries the badge");
            yield return driver.WaitFor(() => !group.Collapsed && !group.Busy, 2, "its group opens by itself");
            driver.Check(map.QuestMarkers.Count == 2 && stage.QuestTargets.Count == 2, "the errand's two spots on the mini-map: " + map.QuestMarkers.Count);
            // The spots lie nearer the second travel point than the first.
            driver.Check(stage.SelectedPoint == 1 && map.GoButton.activeSelf, "the travel point nearest them chosen, Go shown");
            FlowLog.Write("world map: Area1 selected for its quest");
            ScreenshotCheck shot = driver.Shot("WorldMapQuest.png");
            yield return shot;
            // The side-quest spot's light blue, and the badge's gold, where the widgets are drawn.
            foreach (GameObject spot in map.QuestMarkers)
            {
                Rect at = shot.ScreenRect(spot.GetComponentInChildren<UiWidget>());
                Rect core = Core(at);
                float lit = shot.Share(core, new Color(0x9c / 255f, 0xc2 / 255f, 0xf0 / 255f), 24);
                driver.Check(lit > 0.5f, "a quest spot's pixels show: " + lit + ", " + shot.DominantColour(core));
            }
            Rect gold = shot.ScreenRect(badge.GetComponentInChildren<UiWidget>());
            float shown = shot.Share(Core(gold), new Color(0xf0 / 255f, 0xc0 / 255f, 0x60 / 255f), 24);
            driver.Check(shown > 0.5f, "the badge's pixels show: " + shown);
            QuestSteps.Click(map.StageEntries[fields].Entry);
            WorldGate gate = WorldGate.Instance;
            driver.Check(gate.DestinationLevel == WorldMapSteps.Fields && gate.DestinationStage == stage.SelectedStageNumber,
                         "the tap on the selected entry hands Area1 and its point's stage to the gate: " + gate.DestinationLevel + " " + gate.DestinationStage);
            driver.Check(!WorldMapScreen.IsOpen && GameApp.Instance.playerData.record.mapSelection == fields, "the map closes, the selection kept");
            yield return driver.WaitFor(() => WorldMapSteps.Screen() == null && GameApp.Instance.mainController.Current == WorldSceneController.MainScreen, 3,
                                        "back in the field");
            FlowLog.Write("world map: Area1 chosen");

            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            hero.MoveTo(gate.transform.position);
            float walkEnd = Time.time + 15f;
            while (!gate.Busy)
            {
                driver.Check(Time.time < walkEnd, "the hero in the gate within 15 s: he stands at " + hero.Position + ", time scale " + Time.timeScale);
                yield return null;
            }
            driver.Check(gate.LeavingFor == WorldMapSteps.Fields, "the exit fade runs towards Area1");
            yield return driver.WaitFor(() => Application.loadedLevelName == WorldMapSteps.Fields, 8, "Area1 loads");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "Area1's controller ready");
            FlowLog.Write("world map: through the gate to Area1");

            // Left through the exit fade, the level is entered through the entry transition: a tip
            // while it loads, then the fade in from white with the camera's kick.
            PanelSwitcher switcher = PanelSwitcher.Live;
            EntryTransition entry = switcher != null ? switcher.entry : null;
            driver.Check(entry != null && entry.gameObject.activeSelf && !PanelSwitcher.EntryDue, "Area1's switcher shows its entry transition");
            LoadingTipPanel tips = entry.tipPanel;
            driver.Check(tips.gameObject.activeSelf && tips.tipLabel.text.Length > 0, "the loading tip shows a tip: \"" + tips.tipLabel.text + "\"");
            yield return driver.WaitFor(() => entry.fade.gameObject.activeSelf, 10, "the tip panel done, the fade in begun");
            driver.Check(!tips.gameObject.activeSelf && !entry.fade.kick.IsIdle(), "the tip gone and the camera's kick running as the fade begins");
            yield return driver.WaitFor(() => !entry.gameObject.activeSelf, 5, "the entry transition ends");
            hero = GameApp.Instance.worldState.LocalPlayer;
            driver.Check(hero != null && !hero.controller.MovementLocked && entry.fade.kick.IsIdle(), "the hero's legs given back and the kick over after the entry");
        }
    }

    // The map with Area1 selected: the highlight frame around its entry, the travel-point markers
    // inside the mini-map at their projected places.
    [Scenario("WorldMap")]
    public sealed class WorldMapScreenshotScenario : Scenario
    {
        // The frame sprite's colour under the highlight's tint, and the markers' light grey.
        static readonly Color Highlight = new Color(0.383f, 0.574f, 0.541f);
        static readonly Color Marker = new Color(232 / 255f, 232 / 255f, 232 / 255f);
        // The mini-map picture's ground.
        static readonly Color Ground = new Color(0.42f, 0.58f, 0.33f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return WorldMapSteps.OpenByWalking(driver, WorldMapSteps.Hub);
            WorldMapScreen map = WorldMapSteps.Screen();
            var unroll = map.Header.DescriptionLabel.transform.parent.GetComponent<PanelClipTween>();
            var title = (HoldEndPositionTween)Object.FindObjectOfType(typeof(HoldEndPositionTween));
            driver.Check(unroll != null && unroll.panel.clipRange.z < unroll.to.z && title != null,
                         "the description still unrolling as the map opens: " + (unroll != null ? unroll.panel.clipRange.ToString() : "no tween"));
            yield return WorldMapSteps.SelectFields(driver, map);
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck shot = driver.Shot("WorldMap.png");
            yield return shot;

            int fields = WorldMapSteps.Index(map, WorldMapSteps.Fields);
            var back = map.StageEntries[fields].Entry.transform.Find("Back").GetComponent<UiWidget>();
            Rect entry = shot.ScreenRect(back);
            // The frame's border runs just inside the entry's edge: a strip along its top.
            var top = new Rect(entry.x + entry.width * 0.2f, entry.yMax - 6f, entry.width * 0.6f, 6f);
            float frame = shot.Share(top, Highlight, 30);
            driver.Check(frame > 0.3f, "the highlight frame along the selected entry's edge: " + frame + ", " + shot.DominantColour(top));

            Rect mini = shot.ScreenRect(map.MiniMap.transform.GetChild(0).GetComponent<UiWidget>());
            float ground = shot.Share(mini, Ground, 16);
            driver.Check(ground > 0.6f, "Area1's picture fills the mini-map: " + ground + ", " + shot.DominantColour(mini));
            for (int j = 0; j < map.PointMarkers.Count; ++j)
            {
                UiWidget mark = map.PointMarkers[j].GetComponentInChildren<UiWidget>();
                Rect at = shot.ScreenRect(mark);
                var centre = new Vector2(at.x + at.width / 2f, at.y + at.height / 2f);
                driver.Check(mini.Contains(centre), "marker " + j + " inside the mini-map: " + centre + " in " + mini);
                Vector3 world = map.StageEntries[fields].Record.TravelPoints[j].position;
                LevelConfig level = map.StageEntries[fields].Record.Level;
                float u = (world.x - level.WorldMin.x) / (level.WorldMax.x - level.WorldMin.x);
                float v = (world.z - level.WorldMin.y) / (level.WorldMax.y - level.WorldMin.y);
                var expected = new Vector2(mini.x + u * mini.width, mini.y + v * mini.height);
                driver.Check(Vector2.Distance(centre, expected) < 4f, "marker " + j + " at its projected place: " + centre + ", expected " + expected);
                var core = new Rect(centre.x - 4f, centre.y - 4f, 8f, 8f);
                float lit = shot.Share(core, Marker, 24);
                driver.Check(lit > 0.5f, "marker " + j + "'s pixels show: " + lit + ", " + shot.DominantColour(core));
            }
            // The opening moves end at the layout's places; the looping ones keep the go button whole.
            driver.Check(unroll.panel.clipRange == unroll.to && title.transform.localPosition == title.to
                         && map.AreaGrid.transform.localScale == Vector3.one, "the opening settled: description unrolled, title and list at rest");
            Rect go = shot.ScreenRect(map.GoButton.transform.Find("GoBack").GetComponent<UiWidget>());
            driver.Check(go.width > 0f && Mathf.Abs(go.width / go.height - 3f) < 0.05f, "the go button breathes at its own shape: " + go);
            FlowLog.Write("world map: picture checked");
        }
    }
}
