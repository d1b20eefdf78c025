using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The appearance screen over the modal stage: opened for a character by the scene request,
    // its two change flags polled five times a second, closed back to the scene before.
    public static class AppearanceScreenFlowTests
    {
        public static void OpensForACharacterPollsItsFlagsAndReturns()
        {
            using (var saves = new CharacterStage("Appearance", "Ann", "Bo"))
            using (var stage = new ModalStage())
            {
                RecordingController controller = stage.Keep(new GameObject("Flow")).AddComponent<RecordingController>();
                GameApp app = saves.app;
                app.MainController = controller;
                try
                {
                    controller.Set(18, true, true, false);
                    stage.Frames(1);
                    app.LoadCharacter("Ann");
                    AppearanceScreen.OpenFor("Bo");
                    Assert.True(app.playerData.record.name == "Bo" && controller.Next == AppearanceScreen.Scene, "Bo loaded, scene 39 requested");
                    stage.Frames(1);

                    AppearanceScreen screen = stage.Keep(new GameObject("Appearance")).AddComponent<AppearanceScreen>();
                    stage.Frames(1);
                    Assert.True(AppearanceScreen.Instance == screen && screen.GetRecord() == app.playerData.record, "open for Bo");
                    Assert.True(Time.timeScale == 0f && GameScreenManager.Instance.StatusBarObject != null, "modal, with its decorations");
                    Assert.True(screen.Model != null, "Bo's preview model");
                    AppearanceScreen.OpenFor("Ann");
                    Assert.True(app.playerData.record.name == "Bo" && controller.Next == AppearanceScreen.Scene, "a second open does nothing");
                    app.playerData.record.name = "";
                    Assert.True(screen.GetRecord() == null, "no character loaded: no record");
                    app.playerData.record.name = "Bo";

                    screen.EquipmentChanged = true;
                    screen.ModelChanged = true;
                    stage.Frames(3);
                    Assert.True(!screen.EquipmentChanged && !screen.ModelChanged, "both flags taken within 0.2 s");
                    // Real time: the game's clock stands still while the screen is open.
                    Assert.True(Time.timeScale == 0f, "paused");
                    screen.ModelChanged = true;
                    screen.LastCheckTime = Time.realtimeSinceStartup;
                    EngineHost.RunFrame(0.05f);
                    Assert.True(screen.ModelChanged, "not before 0.2 s since the last poll");
                    stage.Frames(3);
                    Assert.True(!screen.ModelChanged, "then taken");

                    AppearanceScreen.Close();
                    Assert.Equal(controller.Previous, controller.Next, "the scene before requested");
                    screen.RequestClose();
                    Object.DestroyImmediate(screen.gameObject);
                    Assert.True(AppearanceScreen.Instance == null && Time.timeScale == 1f, "destroyed: cleared, modal state left");
                }
                finally
                {
                    AppearanceScreen.Instance = null;
                    app.MainController = null;
                }
            }
        }
    }
}
