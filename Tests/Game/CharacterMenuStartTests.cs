using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Counts its object's enable steps.
    public class EnableCounter : MonoBehaviour
    {
        public int enabledTimes;
        void OnEnable() { ++enabledTimes; }
    }

    // The character menu: the creation panel hidden at start, one enable step a switch, and the
    // start with the profile's current character or its failure: what the last play left cleared,
    // and the level of the character's saved area loaded.
    public static class CharacterMenuStartTests
    {
        public static void ThePanelsSwitchAndTheStartLoadsTheCurrentCharacter()
        {
            using (var stage = new CharacterStage("MenuStart", "Ann", "Bo"))
            {
                GameObject selection = stage.Make("Selection");
                GameObject creation = stage.Make("Creation");
                EnableCounter shown = selection.AddComponent<EnableCounter>();
                EnableCounter created = creation.AddComponent<EnableCounter>();
                CharacterMenu menu = stage.Menu(selection, creation);
                CharacterStage.Frames(1);
                Assert.True(CharacterMenu.Instance == menu && selection.activeSelf && !creation.activeSelf, "at start the creation panel is hidden");
                menu.ShowCreation();
                Assert.True(!selection.activeSelf && creation.activeSelf && created.enabledTimes == 2, "creation shown, its enable step once more");
                menu.ShowSelection();
                Assert.True(selection.activeSelf && !creation.activeSelf && shown.enabledTimes == 2, "selection shown again, once");

                // The last play's session, records and HUD state, as a quit to the title leaves them.
                stage.app.profile.saveName = "Bo";
                stage.app.playerData = new PlayerData();
                stage.app.playerData.GetSecondSubRecord().counter5 = 6;
                stage.app.netSession.counter = 4;
                stage.app.netSession.matchState = 3;
                UserStateHUD.Instance.TouchedTriggerId = 7;
                UserStateHUD.Instance.CurrentTarget = new HudTarget();
                stage.app.startedLevel = null;
                Assert.True(menu.TryStartGame(), "Bo starts");
                Assert.True(stage.app.playerData.record.name == "Bo" && stage.app.startedLevel != null && FlowLog.Contains("starting Bo"),
                            "loaded, a level asked for, the flow line");
                Assert.Equal("0 0 0", stage.app.netSession.counter + " " + stage.app.netSession.matchState + " "
                             + stage.app.playerData.GetSecondSubRecord().counter5, "the session's counter, its match and the records cleared");
                Assert.True(UserStateHUD.Instance.TouchedTriggerId == -1 && UserStateHUD.Instance.CurrentTarget == UserStateHUD.Instance.NoTarget,
                            "the HUD's state reset");

                string file = Path.Combine(stage.app.GetSaveFolder(), "Ann.sav");
                byte[] bytes = File.ReadAllBytes(file);
                bytes[bytes.Length / 2] ^= 0x5a;
                File.WriteAllBytes(file, bytes);
                stage.app.profile.saveName = "Ann";
                stage.app.startedLevel = null;
                stage.app.netSession.counter = 4;
                CloudSaveManager.characterLoadFailed = false;
                Assert.True(!menu.TryStartGame() && CloudSaveManager.characterLoadFailed && stage.app.startedLevel == null, "Ann does not load: flagged, no level");
                Assert.Equal(4, stage.app.netSession.counter, "nothing of the last play cleared");
                Assert.True(!creation.activeSelf && selection.activeSelf, "the panels as they were");
                Object.DestroyImmediate(menu.gameObject);
                Assert.True(CharacterMenu.Instance == null, "cleared on destruction");
            }
        }

        // The saves keep the area the character was last in: its first level is where play goes
        // on (a side level of the area, left, gives its area's field), the hub for area 0 and for
        // an area without a level. The "start.level" setting sends the run's first start only.
        public static void TheStartGoesOnInTheSavedAreasLevel()
        {
            using (var stage = new CharacterStage("MenuLevel", "Ann"))
            {
                LoadLevelTable();
                CharacterMenu menu = stage.Menu(stage.Make("Selection"), stage.Make("Creation"));
                stage.app.startLevelTaken = true;
                var cases = new[] {
                    new { area = 0, level = "World", why = "area 0, the hub's" },
                    new { area = 1, level = "Area1", why = "area 1: its first level" },
                    new { area = 9, level = "World", why = "an area without a level: the hub" },
                };
                foreach (var c in cases)
                {
                    SaveIn(stage, "Ann", c.area);
                    stage.app.startedLevel = null;
                    Assert.True(menu.TryStartGame(), c.why + ": started");
                    Assert.Equal(c.level, stage.app.startedLevel, c.why);
                    Assert.True(FlowLog.Contains("starting in " + c.level + " (the saved area " + c.area + ")"), c.why + ": the flow line");
                }

                stage.app.startLevelTaken = false;
                GameSettings.Set(GameLiterals.LevelKinds.StartLevelKey, " Arena ");
                try
                {
                    SaveIn(stage, "Ann", 1);
                    menu.TryStartGame();
                    Assert.Equal("Arena", stage.app.startedLevel, "the run's first start: the setting's level");
                    Assert.True(FlowLog.Contains("starting in Arena (start.level; the saved area's is Area1)"), "told as the setting's");
                    menu.TryStartGame();
                    Assert.Equal("Area1", stage.app.startedLevel, "the next: the saved area's");
                }
                finally
                {
                    GameSettings.Set(GameLiterals.LevelKinds.StartLevelKey, null);
                }
            }
        }

        static void SaveIn(CharacterStage stage, string name, int area)
        {
            stage.Save(name, 1);
            stage.app.playerData.currentArea = (byte)area;
            Assert.True(stage.app.SaveAll(), "saved in area " + area);
            stage.app.playerData = new PlayerData();
        }

        static void LoadLevelTable()
        {
            if (GameConfig.Instance.levels.ContainsKey("Area1"))
                return;
            RecordTableStore store = RecordTableStore.Instance;
            store.MarkSlotUsed(GameConfig.LevelTable);
            store.ResetHeader(true, 100);
            store.Step();
            GameConfig.Instance.LoadLevels();
        }
    }
}
