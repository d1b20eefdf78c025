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
    // start with the profile's current character or its failure.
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

                stage.app.profile.saveName = "Bo";
                stage.app.playerData = new PlayerData();
                stage.app.firstLevelRequested = false;
                Assert.True(menu.TryStartGame(), "Bo starts");
                Assert.True(stage.app.playerData.record.name == "Bo" && stage.app.firstLevelRequested && FlowLog.Contains("starting Bo"),
                            "loaded, the first level requested, the flow line");

                string file = Path.Combine(stage.app.GetSaveFolder(), "Ann.sav");
                byte[] bytes = File.ReadAllBytes(file);
                bytes[bytes.Length / 2] ^= 0x5a;
                File.WriteAllBytes(file, bytes);
                stage.app.profile.saveName = "Ann";
                stage.app.firstLevelRequested = false;
                CloudSaveManager.characterLoadFailed = false;
                Assert.True(!menu.TryStartGame() && CloudSaveManager.characterLoadFailed && !stage.app.firstLevelRequested, "Ann does not load: flagged, no level");
                Assert.True(!creation.activeSelf && selection.activeSelf, "the panels as they were");
                Object.DestroyImmediate(menu.gameObject);
                Assert.True(CharacterMenu.Instance == null, "cleared on destruction");
            }
        }
    }
}
