using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The map progress tracker: its setters, the first level of a stage, map levels, the launch
    // through the exit transition and its refusals, the difficulty tiers.
    public static class MapProgressTrackingTests
    {
        // Levels added to the configuration for a test, removed after.
        sealed class Levels : System.IDisposable
        {
            readonly List<string> mAdded = new List<string>();

            public Levels Add(byte id, byte mapStage)
            {
                var level = new LevelConfig { levelId = id, mapStage = mapStage, sceneName = "MapTest" + id, nextLevelId = (byte)(id + 1) };
                GameConfig.Instance.levels[level.sceneName] = level;
                mAdded.Add(level.sceneName);
                return this;
            }

            public void Dispose()
            {
                foreach (string name in mAdded)
                    GameConfig.Instance.levels.Remove(name);
            }
        }

        public static void TheSettersKeepWhatTheyAreNotGiven()
        {
            var tracker = new MapProgressTracker();
            Assert.True(tracker.Stage == 1 && tracker.difficulty == 0 && tracker.mode == 0, "fresh: stage 1, difficulty 0, mode 0");
            tracker.Set(2, 4, 3);
            tracker.Reinit(5);
            Assert.True(tracker.mode == 5 && tracker.stage == 4 && tracker.difficulty == 3, "Reinit changes only the mode");
            tracker.SetModeAndStage(1, 7);
            Assert.True(tracker.mode == 1 && tracker.stage == 7 && tracker.difficulty == 3 && MapProgressTracker.LastDifficulty == 3, "SetModeAndStage keeps the difficulty");
        }

        public static void TheFirstLevelOfAStageAndMapLevels()
        {
            using (new Levels().Add(200, 9).Add(201, 9).Add(202, 0))
            {
                int first = -1;
                foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                    if (level.mapStage == 9)
                    {
                        first = level.levelId;
                        break;
                    }
                Assert.Equal(first, MapProgressTracker.FindLevelNumberForStage(9), "two levels of stage 9: the first in the table's order");
                Assert.Equal(-1, MapProgressTracker.FindLevelNumberForStage(10), "no level of stage 10");
                Assert.True(MapProgressTracker.IsMapLevel(201) && !MapProgressTracker.IsMapLevel(202) && !MapProgressTracker.IsMapLevel(250), "map stage 0 or no level: not a map level");
                Assert.True(!MapProgressTracker.IsMapLevel(33), "Area1 is off the map");
            }
        }

        public static void TheOfflineButtonStartsTheExitAndRefusalsStartNothing()
        {
            using (new Levels().Add(3, 3).Add(4, 0))
            using (var stage = new HudStage())
            {
                PanelSwitcher switcher = PanelSwitcher.Live;
                MapProgressTracker tracker = MapProgressTracker.Instance;
                var button = stage.Keep(new GameObject("launch")).AddComponent<StageLaunchButton>();
                button.Launch(3);
                Assert.True(tracker.mode == 3 && tracker.stage == 3 && tracker.difficulty == 0 && MapProgressTracker.LastDifficulty == 0, "mode 3, stage 3, difficulty 0");
                Assert.True(switcher.exit.gameObject.activeSelf && switcher.exit.listener == tracker, "the exit transition with the tracker");
                switcher.exit.gameObject.SetActive(false);
                switcher.ClearData();

                Assert.True(!tracker.SetAndShow(2, 4, 1), "level 4 is on no map stage: refused");
                Assert.True(!tracker.SetAndShow(2, 150, 1), "no level 150: refused");
                Assert.True(!switcher.exit.gameObject.activeSelf, "nothing started");

                // A server's stage that reaches the end anyway: nothing loads, the scene fades back in.
                tracker.Set(2, 77, 0);
                List<string> lines = LogLines.While(() => tracker.OnTransitionDone(false));
                Assert.True(LogLines.Count(lines, "no level has stage 77") == 1 && switcher.entry.gameObject.activeSelf, "logged, the entry shown");
                Assert.Equal(GameApp.Instance.netSession.StageMode, 2, "the mode copied into the session");
                switcher.entry.gameObject.SetActive(false);
            }
        }

        // An accepted map invitation: a level with a configuration starts the exit, whose end in
        // that very level fades back in without a load; a level without one starts nothing.
        public static void AnInvitedPlaceStartsTheExit()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            byte current = world.LevelId;
            using (new Levels().Add(210, 0))
            using (var stage = new HudStage())
                try
                {
                    PanelSwitcher switcher = PanelSwitcher.Live;
                    MapProgressTracker tracker = MapProgressTracker.Instance;
                    world.LevelId = 210;
                    tracker.Start(2, 251, 4);
                    Assert.True(!switcher.exit.gameObject.activeSelf && tracker.invitedLevel == 251 && BattleWaveManager.InvitedPosition == 4, "no level 251: kept, nothing started");
                    tracker.Start(3, 210, 6);
                    Assert.True(switcher.exit.gameObject.activeSelf && switcher.exit.listener == tracker, "the exit with the tracker");
                    switcher.exit.gameObject.SetActive(false);
                    int mark = FlowLog.Written;
                    tracker.OnTransitionDone(false);
                    Assert.True(FlowLog.ContainsSince(mark, "map: the invited place, 6, is in this level") && switcher.entry.gameObject.activeSelf, "this level: the entry, no load");
                    switcher.entry.gameObject.SetActive(false);
                    tracker.Set(2, 77, 0);
                    List<string> lines = LogLines.While(() => tracker.OnTransitionDone(false));
                    Assert.True(LogLines.Count(lines, "no level has stage 77") == 1, "the next end is the stage's again");
                    switcher.entry.gameObject.SetActive(false);
                }
                finally
                {
                    world.LevelId = current;
                }
        }

        public static void TheDifficultyTierFollowsThePlayersLevel()
        {
            // level, tier
            int[][] cases = { new[] { 1, 1 }, new[] { 10, 1 }, new[] { 16, 2 }, new[] { 17, 3 }, new[] { 22, 3 }, new[] { 23, 4 }, new[] { 0, 4 }, new[] { -3, 4 } };
            foreach (int[] c in cases)
                Assert.Equal(c[1], StageDifficultyPanel.TierOf(c[0]), "level " + c[0]);
            var panel = new GameObject("panel").AddComponent<StageDifficultyPanel>();
            try
            {
                panel.gameObject.SendMessage("OnDifficulty4", true, SendMessageOptions.RequireReceiver);
                panel.gameObject.SendMessage("OnDifficulty2", false, SendMessageOptions.RequireReceiver);
                Assert.Equal(4, panel.difficulty, "unchecking keeps the previous difficulty");
            }
            finally
            {
                Object.DestroyImmediate(panel.gameObject);
            }
        }

        // As the level action dialog's choice the panel launches the dialog's stage, offline, in
        // its own mode at the difficulty last checked.
        public static void TheDifficultyPanelLaunchesTheDialogsStage()
        {
            using (new Levels().Add(5, 5))
            using (var stage = new HudStage())
            {
                PanelSwitcher switcher = PanelSwitcher.Live;
                MapProgressTracker tracker = MapProgressTracker.Instance;
                var panel = stage.Keep(new GameObject("alone")).AddComponent<StageDifficultyPanel>();
                panel.mode = 0;
                panel.gameObject.SendMessage("OnDifficulty6", true, SendMessageOptions.RequireReceiver);
                ILevelAction action = LevelActionDialog.FindAction(panel.gameObject);
                Assert.True(action == (ILevelAction)panel, "the dialog finds the panel as the choice's action");
                action.Apply(5);
                Assert.True(tracker.mode == 0 && tracker.stage == 5 && tracker.difficulty == 6 && MapProgressTracker.LastDifficulty == 6, "mode 0, stage 5, difficulty 6");
                Assert.True(switcher.exit.gameObject.activeSelf && switcher.exit.listener == tracker, "the exit transition with the tracker");
                switcher.exit.gameObject.SetActive(false);
                switcher.ClearData();
            }
        }
    }
}
