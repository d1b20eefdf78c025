using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The slot row over the save files: ten of the profile's characters in its order, removal and
    // creation through the profile and the files, and an empty slot that changes nothing.
    public static class CharacterSlotRulesTests
    {
        public static void TwelveCharactersShowTheFirstTenInProfileOrder()
        {
            var names = new string[12];
            for (int i = 0; i < names.Length; ++i)
                names[i] = "C" + (i + 1).ToString("00");
            using (var stage = new CharacterStage("Twelve", names))
            {
                CharacterSlotList list = CharacterSlotList.Instance;
                Assert.Equal(10, list.usedCount, "ten slots filled");
                Assert.Equal("C01,C02,C03,C04,C05,C06,C07,C08,C09,C10", stage.SlotNames(), "the first ten in profile order");
                Assert.Equal(10, list.GetSlot(9).GetLevel(), "the tenth slot's character");
                Assert.True(!list.AllEmpty() && !list.GetSlot(10).IsUsed() && !list.GetSlot(-1).IsUsed(), "no slot outside the row");
            }
        }

        public static void DeletingMovesTheOthersUpAndAnEmptySlotChangesNothing()
        {
            using (var stage = new CharacterStage("Delete", "Ann", "Bo", "Cy", "Di"))
            {
                CharacterSlotList list = CharacterSlotList.Instance;
                stage.app.profile.saveName = "Bo";
                list.DeleteSlot(2);
                Assert.True(!stage.Saved("Cy") && stage.Saved("Di"), "Cy's files deleted");
                Assert.Equal("Ann,Bo,Di", stage.Names(), "Cy left the profile");
                Assert.Equal("", stage.app.profile.saveName, "no current character");
                Assert.True(!list.GetSlot(2).IsUsed() && list.usedCount == 4, "an empty slot in its place until the reload");
                list.Refresh();
                Assert.Equal("Ann,Bo,Di", stage.SlotNames(), "the others moved up");
                Assert.Equal(3, list.usedCount, "three filled");

                // The profile file read back lists the three.
                stage.app.profile = new PlayerProfile();
                Assert.True(stage.app.LoadProfile() == GameApp.LoadedCode && stage.Names() == "Ann,Bo,Di", "written: " + stage.Names());

                stage.app.profile.saveName = "Bo";
                string profileFile = Path.Combine(stage.app.GetSaveFolder(), "~profile.sav");
                byte[] before = File.ReadAllBytes(profileFile);
                int files = Directory.GetFiles(stage.app.GetSaveFolder()).Length;
                list.DeleteSlot(5);
                Assert.True(stage.app.profile.saveName == "Bo" && stage.Names() == "Ann,Bo,Di", "an empty slot: the profile as it was");
                Assert.True(System.Convert.ToBase64String(File.ReadAllBytes(profileFile)) == System.Convert.ToBase64String(before)
                            && Directory.GetFiles(stage.app.GetSaveFolder()).Length == files, "and no file touched");

                CharacterSlot empty = list.GetSlot(5);
                Assert.True(empty.GetName() == "" && empty.GetLevel() == 0 && empty.GetBalance() == 0 && empty.GetClassText() == ""
                            && empty.GetQuestTitle() == "" && empty.GetRecord() == null && empty.CreateModel() == null, "an empty slot's answers");
            }
        }

        public static void AFailedCharacterIsSetAsideNotDeleted()
        {
            using (var stage = new CharacterStage("SetAside", "Ann", "Bo"))
            {
                string folder = stage.app.GetSaveFolder();
                byte[] bo = File.ReadAllBytes(Path.Combine(folder, "Bo.sav"));
                CharacterSlotList.Instance.SetAsideSlot(1);
                Assert.True(!stage.Saved("Bo") && stage.Names() == "Ann", "Bo out of the folder and the list");
                string[] kept = Directory.GetFiles(Path.Combine(folder, "Damaged"), "Bo.*", SearchOption.AllDirectories);
                Assert.Equal(2, kept.Length, "both files in the damaged-file folder");
                foreach (string file in kept)
                {
                    if (file.EndsWith(GameApp.DataSuffix, System.StringComparison.Ordinal))
                        Assert.True(System.Convert.ToBase64String(File.ReadAllBytes(file)) == System.Convert.ToBase64String(bo), "as they were");
                }
            }
        }

        // The failed load already copied the pair aside, in an earlier second's folder: the slot's
        // move takes the originals and keeps that one copy, not a second.
        public static void ASetAsideAfterTheLoadsCopyKeepsOneCopy()
        {
            using (var stage = new CharacterStage("SetAsideCopied", "Ann", "Bo"))
            {
                string folder = stage.app.GetSaveFolder();
                string earlier = Path.Combine(Path.Combine(folder, "Damaged"), "20250101-000000");
                Directory.CreateDirectory(earlier);
                foreach (string suffix in new[] { GameApp.DataSuffix, GameApp.DigestSuffix })
                    File.Copy(Path.Combine(folder, "Bo" + suffix), Path.Combine(earlier, "Bo" + suffix));
                CharacterSlotList.Instance.SetAsideSlot(1);
                string[] kept = Directory.GetFiles(Path.Combine(folder, "Damaged"), "Bo.*", SearchOption.AllDirectories);
                Assert.True(!stage.Saved("Bo") && stage.Names() == "Ann", "Bo out of the folder and the list");
                Assert.True(kept.Length == 2 && Path.GetDirectoryName(kept[0]) == earlier && Path.GetDirectoryName(kept[1]) == earlier,
                            "the earlier copy alone: " + string.Join(", ", kept));
            }
        }

        public static void SelectionAndCreationGoThroughTheProfile()
        {
            using (var stage = new CharacterStage("Create", "Ann", "Bo"))
            {
                CharacterSlotList list = CharacterSlotList.Instance;
                Assert.True(list.SelectSlot(1).GetName() == "Bo" && stage.app.profile.saveName == "Bo" && list.selectedIndex == 1, "Bo selected");
                Assert.Equal(1, list.CurrentSlot(), "the current slot by its name");
                Assert.True(!list.SelectSlot(4).IsUsed() && stage.app.profile.saveName == "" && list.selectedIndex == 4, "an empty slot: no current character");

                Assert.Equal(CharacterSlotList.NameHasBadCharacter, list.CreateCharacter("E ve", false, 0), "a space");
                Assert.Equal(CharacterSlotList.NameTaken, list.CreateCharacter("Bo", false, 0), "taken");
                Assert.True(stage.Names() == "Ann,Bo" && !stage.Saved("E ve"), "a refused name changes nothing");

                Assert.Equal(CharacterSlotList.NameAccepted, list.CreateCharacter("Eve", true, 2), "created");
                CharacterRecord record = stage.app.playerData.record;
                Assert.True(record.name == "Eve" && record.job == 3 && record.bodyType == 1, "class number 3, the second variant");
                Assert.True(stage.Names() == "Ann,Bo,Eve" && stage.app.profile.saveName == "Eve" && stage.Saved("Eve"), "listed, current and saved");
                Assert.Equal(2, list.usedCount, "the row not reloaded");
                list.Refresh();
                Assert.True(list.CurrentSlot() == 2 && list.GetSlot(2).GetLevel() == 1, "after the reload in slot 2, a new game's level");
                Assert.Equal("Mage", list.GetSlot(2).GetClassText(), "its class");
                Assert.Equal("", list.GetSlot(2).GetQuestTitle(), "no quest tracked yet: no title");
                Assert.Equal("Warrior", CharacterSlotList.GetClassName(0), "the class names' texts");
            }
        }
    }
}
