using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The selection panel over saved characters: taps during its fades dropped, select then
    // start, the two delete questions and the selection after a deletion, the step buttons at the
    // row's ends, the slot buttons' redraw, and the load failure's notice.
    public static class CharacterSelectFlowTests
    {
        sealed class Panel
        {
            public CharacterSelectScreen screen;
            public GameObject creation;
            public CharacterSlotButton slot1;
        }

        static Panel Make(CharacterStage stage)
        {
            GameObject go = stage.Make("Selection");
            go.SetActive(false);
            CharacterSelectScreen screen = go.AddComponent<CharacterSelectScreen>();
            for (int i = 0; i < CharacterSelectScreen.SlotCount; ++i)
            {
                screen.SlotButtons[i] = stage.Child(go, "Slot" + i);
                screen.DeleteButtons[i] = stage.Child(go, "Delete" + i);
            }
            screen.PlayButton = stage.Child(go, "Play");
            screen.BackButton = stage.Child(go, "Back");
            screen.StepForwardButton = stage.Child(go, "Forward");
            screen.StepBackButton = stage.Child(go, "StepBack");
            screen.AppearanceButton = stage.Child(go, "Appearance");
            screen.BalanceLabel = stage.Label(go, "Balance");
            GameObject info = stage.Child(go, "Info");
            CharacterInfoPanel panel = info.AddComponent<CharacterInfoPanel>();
            panel.NameLabel = stage.Label(info, "Name");
            panel.FilledGroup = stage.Child(info, "Filled");
            panel.EmptyGroup = stage.Child(info, "Empty");
            screen.InfoPanel = panel;
            screen.Tweens = CharacterStage.Fades(go);
            GameObject creation = stage.Make("Creation");
            creation.SetActive(false);
            stage.Menu(go, creation);
            GameObject look = stage.Child(go, "SlotLook1");
            CharacterSlotButton slot1 = look.AddComponent<CharacterSlotButton>();
            slot1.SlotIndex = 1;
            slot1.LevelLabel = stage.Label(look, "Level");
            slot1.FilledLook = stage.Child(look, "Filled");
            slot1.EmptyLook = stage.Child(look, "Empty");
            go.SetActive(true);
            return new Panel { screen = screen, creation = creation, slot1 = slot1 };
        }

        static void Idle(CharacterSelectScreen screen)
        {
            CharacterStage.Until(() => !screen.Busy, 30, "the fades end");
        }

        public static void TapsDuringFadesAreDroppedAndASecondTapStarts()
        {
            using (var stage = new CharacterStage("SelectStart", "Ann", "Bo"))
            {
                stage.app.profile.saveName = "Bo";
                stage.app.profile.SetValue(42);
                Panel p = Make(stage);
                CharacterSelectScreen screen = p.screen;
                Assert.True(screen.Busy && screen.SelectedIndex == 1, "opening: busy, the profile's current character selected");
                Assert.Equal("42", screen.BalanceLabel.text, "the balance");
                screen.OnButtonClick(screen.SlotButtons[0]);
                Assert.Equal(1, screen.SelectedIndex, "a tap during the fade is dropped");
                Idle(screen);
                Assert.True(screen.InfoPanel.NameLabel.text == "Bo" && screen.InfoPanel.FilledGroup.activeSelf, "Bo's details");

                screen.OnButtonClick(screen.SlotButtons[0]);
                Assert.True(screen.SelectedIndex == 0 && !screen.Busy && stage.app.profile.saveName == "Ann", "a filled slot is only selected");
                stage.app.startedLevel = null;
                screen.OnButtonClick(screen.SlotButtons[0]);
                Assert.True(screen.Busy, "the second tap closes the panel");
                screen.OnButtonClick(screen.PlayButton);
                CharacterStage.Until(() => stage.app.startedLevel != null, 30, "the start");
                Assert.True(FlowLog.Contains("starting Ann") && stage.app.playerData.record.name == "Ann", "Ann loaded and started");
                Assert.True(screen.Busy, "the panel stays closed while the level loads");
            }
        }

        public static void AnEmptySlotOpensTheCreationPanel()
        {
            using (var stage = new CharacterStage("SelectEmpty"))
            {
                Panel p = Make(stage);
                Idle(p.screen);
                p.screen.OnButtonClick(p.screen.PlayButton);
                Assert.True(!p.screen.Busy, "no play without a character");
                p.screen.OnButtonClick(p.screen.SlotButtons[3]);
                Assert.True(p.screen.SelectedIndex == 3 && stage.app.profile.saveName == "", "the empty slot selected");
                CharacterStage.Until(() => p.creation.activeSelf, 30, "the creation panel");
                Assert.True(!p.screen.gameObject.activeSelf, "the selection panel hidden");
            }
        }

        public static void TwoQuestionsDeleteAndTheSelectionFollows()
        {
            using (var stage = new CharacterStage("SelectDelete", "Ann", "Bo", "Cy", "Di"))
            {
                Panel p = Make(stage);
                CharacterSelectScreen screen = p.screen;
                Idle(screen);
                screen.OnButtonClick(screen.SlotButtons[2]);
                screen.OnButtonClick(screen.DeleteButtons[0]);
                Assert.True(stage.ShownText == CharacterStage.Text(GameLiterals.TextKeys.DeleteQuestion) && stage.box.IsShowing() == 3, "the first question");
                stage.Answer(0);
                Assert.Equal(CharacterStage.Text(GameLiterals.TextKeys.DeleteConfirm), stage.ShownText, "the second question");
                stage.Answer(1);
                Assert.True(stage.ShownId == -1 && stage.Saved("Ann") && !screen.DeleteConfirmed, "a no keeps Ann and the confirmation");
                screen.OnButtonClick(screen.DeleteButtons[0]);
                stage.Answer(0);
                Assert.Equal(CharacterStage.Text(GameLiterals.TextKeys.DeleteConfirm), stage.ShownText, "both questions again");
                stage.Answer(0);
                Assert.True(!stage.Saved("Ann") && stage.SlotNames() == "Bo,Cy,Di", "Ann deleted, the others moved up");
                Assert.True(screen.SelectedIndex == 1 && stage.app.profile.saveName == "Cy", "the selection followed Cy up");

                // A slot after the selected one: the selection stays.
                screen.OnButtonClick(screen.DeleteButtons[2]);
                stage.Answer(0);
                stage.Answer(0);
                // The deletion clears the current name; the selected slot takes it again on the next frame.
                CharacterStage.Frames(1);
                Assert.True(stage.SlotNames() == "Bo,Cy" && screen.SelectedIndex == 1 && stage.app.profile.saveName == "Cy", "Di gone, Cy still selected");
                // The selected slot itself: slot 0 is selected.
                screen.OnButtonClick(screen.DeleteButtons[1]);
                stage.Answer(0);
                stage.Answer(0);
                Assert.True(stage.SlotNames() == "Bo" && screen.SelectedIndex == 0 && stage.app.profile.saveName == "Bo", "Cy gone, Bo selected");
                Assert.True(stage.Saved("Bo") && !stage.Saved("Cy") && !stage.Saved("Di"), "only the deleted characters' files are gone");
            }
        }

        public static void StepButtonsAtTheRowsEndsAndSlotButtonsRedrawAfterAReload()
        {
            using (var stage = new CharacterStage("SelectSteps", "Ann", "Bo", "Cy"))
            {
                Panel p = Make(stage);
                CharacterSelectScreen screen = p.screen;
                Idle(screen);
                Assert.True(!screen.StepForwardButton.activeSelf && screen.StepBackButton.activeSelf, "step 0 (no row): only back");
                screen.ShowStepButtons(CharacterSelectScreen.LastStep);
                Assert.True(screen.StepForwardButton.activeSelf && !screen.StepBackButton.activeSelf, "step 5: only forward");
                screen.ShowStepButtons(3);
                Assert.True(screen.StepForwardButton.activeSelf && screen.StepBackButton.activeSelf, "between: both");

                Assert.True(p.slot1.LevelLabel.text == "Lv.2" && p.slot1.FilledLook.activeSelf && !p.slot1.EmptyLook.activeSelf, "slot 1 shows Bo's level");
                screen.OnButtonClick(screen.DeleteButtons[0]);
                stage.Answer(0);
                stage.Answer(0);
                CharacterStage.Frames(1);
                Assert.Equal("Lv.3", p.slot1.LevelLabel.text, "still filled, now with Cy: redrawn");
                screen.OnButtonClick(screen.DeleteButtons[1]);
                stage.Answer(0);
                stage.Answer(0);
                CharacterStage.Frames(1);
                Assert.True(p.slot1.EmptyLook.activeSelf && !p.slot1.FilledLook.activeSelf, "empty now");
            }
        }

        public static void ALoadFailureKeepsTheFilesAsideAndReopens()
        {
            using (var stage = new CharacterStage("SelectFailure", "Ann", "Bo"))
            {
                Panel p = Make(stage);
                CharacterSelectScreen screen = p.screen;
                Idle(screen);
                screen.OnButtonClick(screen.SlotButtons[1]);
                string file = Path.Combine(stage.app.GetSaveFolder(), "Bo.sav");
                byte[] bytes = File.ReadAllBytes(file);
                bytes[bytes.Length / 2] ^= 0x5a;
                File.WriteAllBytes(file, bytes);
                CloudSaveManager.characterLoadFailed = false;
                screen.OnButtonClick(screen.SlotButtons[1]);
                CharacterStage.Until(() => stage.ShownId == (int)MessageId.StartGameFailed, 30, "the load failure's notice");
                Assert.True(stage.box.Current.IsModal && CloudSaveManager.characterLoadFailed, "modal, the failure flagged");
                Assert.Equal(CharacterStage.Text(GameLiterals.TextKeys.LoadFailed), stage.ShownText, "its text");
                stage.Answer(0);
                Assert.True(stage.ShownId == -1 && stage.Names() == "Ann" && !File.Exists(file), "Bo left the list and the folder");
                string[] kept = Directory.GetFiles(Path.Combine(stage.app.GetSaveFolder(), "Damaged"), "Bo.sav", SearchOption.AllDirectories);
                Assert.True(kept.Length >= 1, "kept in the damaged-file folder");
                foreach (string k in kept)
                    Assert.True(System.Convert.ToBase64String(File.ReadAllBytes(k)) == System.Convert.ToBase64String(bytes), "as it was");
                Assert.True(screen.Busy, "the panel opens again");
                Idle(screen);
                Assert.True(stage.SlotNames() == "Ann" && screen.SelectedIndex == 0, "the row reloaded");
            }
        }
    }
}
