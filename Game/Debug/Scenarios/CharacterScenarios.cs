using System.Collections;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The character menu of the player's own launch, reached through the title menu (the inputs
    // tap its cover, the welcome box's OK and Play), driven by taps and typing.
    static class CharacterScenarioSteps
    {
        public static IEnumerator Menu(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            yield return driver.WaitFor(() => CharacterMenu.Instance != null && GameApp.Instance.MainController.Current == 18, 12,
                                        "the character menu in state 18");
        }

        public static CharacterMenuLayout Layout
        {
            get { return (CharacterMenuLayout)Object.FindObjectOfType(typeof(CharacterMenuLayout)); }
        }

        public static MessageBoxPanel Box
        {
            get { return MessageBox.Instance != null ? MessageBox.Instance.Current : null; }
        }

        public static bool Shows(string key)
        {
            MessageBoxPanel box = Box;
            return box != null && box.Label != null && box.Label.text == LocalizationManager.Instance.GetText(key);
        }

        public static bool SaveFileExists(string name)
        {
            return File.Exists(Path.Combine(GameApp.Instance.GetSaveFolder(), GameApp.FileNameFor(name) + GameApp.DataSuffix));
        }
    }

    // Tests/Game/Scenarios/CreateCharacter.input: an empty slot opens the creation panel; a drag
    // turns the turntable to class 1; "A-ria" gets the invalid-character notice; "Aria" and Create
    // get the question, whose yes creates, saves and starts Aria.
    [Scenario("CreateCharacter")]
    public sealed class CreateCharacterScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return CharacterScenarioSteps.Menu(driver);
            CharacterMenuLayout layout = CharacterScenarioSteps.Layout;
            yield return driver.WaitFor(() => layout.creation != null && layout.creation.gameObject.activeSelf, 9, "the creation panel");
            driver.Check(!layout.selection.gameObject.activeSelf && layout.selection.SelectedIndex == 1, "opened from empty slot 1");
            CharacterCreateScreen creation = layout.creation;
            yield return driver.WaitFor(() => creation.FirstCarousel.items.Count == 4 && creation.SecondCarousel.items.Count == 4, 9,
                                        "four places on each turntable");
            yield return driver.WaitFor(() => ItemCarousel.currentIndex == 1, 9, "the drag's release on class 1");
            yield return driver.WaitFor(() => creation.ClassNameLabel.text == LocalizationManager.Instance.GetText(GameLiterals.TextKeys.ClassName1)
                                               && Mathf.Abs(creation.SecondCarousel.transform.localEulerAngles.y - ItemCarousel.GoalYaw(1, 4)) < 0.01f,
                                        9, "class 1's name, the turntable settled on it");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Box != null, 9, "a notice");
            MessageBoxPanel box = CharacterScenarioSteps.Box;
            driver.Check(box.MessageId == MessageId.NameTaken && CharacterScenarioSteps.Shows(GameLiterals.TextKeys.NameInvalid),
                         "\"A-ria\": the invalid-character notice, id 3: " + box.MessageId + " " + box.Label.text);
            yield return driver.WaitFor(() => CharacterScenarioSteps.Box == null, 9, "the notice answered");
            driver.Check(layout.creation.NameInput.text == "", "its answer cleared the name");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Box != null, 9, "the question");
            box = CharacterScenarioSteps.Box;
            driver.Check(box.MessageId == MessageId.ConfirmName && CharacterScenarioSteps.Shows(GameLiterals.TextKeys.CreateQuestion)
                         && layout.creation.EnteredName == "Aria", "\"Aria\": question 2: " + box.MessageId + " " + layout.creation.EnteredName);
            driver.Check(!GameApp.Instance.profile.saveNames.Contains("Aria"), "nothing created before the answer");
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 9, "the start with Aria");
            GameApp app = GameApp.Instance;
            driver.Check(app.profile.saveNames.Contains("Aria") && app.profile.saveName == "Aria", "the profile lists Aria as current");
            driver.Check(CharacterScenarioSteps.SaveFileExists("Aria"), "Aria's save file");
            driver.Check(app.startedLevel != null && app.playerData.record.name == "Aria", "Aria loaded, her level asked for: " + app.startedLevel);
            driver.Check(app.playerData.record.job == 2 && app.playerData.record.bodyType == 1,
                         "class number 2 in the second variant: " + app.playerData.record.job + " " + app.playerData.record.bodyType);
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.profile.saveNames.Contains("Aria"), "the profile file lists Aria");
        }
    }

    // Tests/Game/Scenarios/CharacterDelete.input, with Ann and Bo in place of the demo character:
    // a delete answered yes then no keeps Ann; yes and yes removes slot 0 and the selection
    // follows Bo up.
    [Scenario("CharacterDelete")]
    public sealed class CharacterDeleteScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            GameApp app = GameApp.Instance;
            app.DeleteCharacterFiles(LaunchController.DemoCharacter);
            app.profile.RemoveSaveName(LaunchController.DemoCharacter);
            CharacterSlotList list = CharacterSlotList.Instance;
            list.Refresh();
            driver.Check(list.CreateCharacter("Ann", false, 0) == 0 && list.CreateCharacter("Bo", true, 1) == 0, "Ann and Bo seeded");
            yield return CharacterScenarioSteps.Menu(driver);
            CharacterMenuLayout layout = CharacterScenarioSteps.Layout;
            yield return driver.WaitFor(() => layout.selection != null && !layout.selection.Busy, 9, "the selection panel");
            driver.Check(layout.selection.SelectedIndex == 1 && list.GetSlot(0).GetName() == "Ann", "Bo selected after Ann");

            yield return driver.WaitFor(() => CharacterScenarioSteps.Shows(GameLiterals.TextKeys.DeleteQuestion), 9, "the first question");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Shows(GameLiterals.TextKeys.DeleteConfirm), 9, "the second question");
            driver.Check(CharacterScenarioSteps.SaveFileExists("Ann"), "Ann's file after one yes");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Box == null, 9, "the no");
            driver.Check(CharacterScenarioSteps.SaveFileExists("Ann") && list.GetSlot(0).GetName() == "Ann", "a no keeps Ann");

            yield return driver.WaitFor(() => CharacterScenarioSteps.Shows(GameLiterals.TextKeys.DeleteQuestion), 9, "the first question again");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Shows(GameLiterals.TextKeys.DeleteConfirm), 9, "the second question again");
            driver.Check(CharacterScenarioSteps.SaveFileExists("Ann"), "Ann's file until the second yes");
            yield return driver.WaitFor(() => CharacterScenarioSteps.Box == null, 9, "the second yes");
            driver.Check(!CharacterScenarioSteps.SaveFileExists("Ann") && CharacterScenarioSteps.SaveFileExists("Bo"), "Ann's files gone, Bo's kept");
            driver.Check(list.GetSlot(0).GetName() == "Bo" && !list.GetSlot(1).IsUsed(), "Bo moved up to slot 0");
            yield return null;
            driver.Check(layout.selection.SelectedIndex == 0 && app.profile.saveName == "Bo", "the selection followed Bo");
            driver.Check(string.Join(",", app.profile.saveNames.ToArray()) == "Bo", "the profile lists Bo only");
        }
    }

    // The creation panel as the demo shows it: the second variant's tab in its pressed colour,
    // the first in its idle colour, and the class name drawn in glyphs.
    [Scenario("CharacterCreate")]
    public sealed class CharacterCreateShotScenario : Scenario
    {
        static readonly Color s_Pressed = new Color32(0x3b, 0x6f, 0xb6, 255);
        static readonly Color s_Idle = new Color32(0x2b, 0x31, 0x40, 255);
        static readonly LitColour s_Figure = new LitColour(0.85f, 0.2f, 0.6f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return CharacterScenarioSteps.Menu(driver);
            CharacterMenuLayout layout = CharacterScenarioSteps.Layout;
            yield return driver.WaitFor(() => layout.creation != null && layout.creation.gameObject.activeSelf && !layout.creation.Busy, 9,
                                        "the creation panel, still");
            CharacterCreateScreen screen = layout.creation;
            ScreenshotCheck shot = driver.Shot("Character-create.png");
            yield return shot;
            driver.Check(screen.Variant && screen.ClassNameLabel.text == LocalizationManager.Instance.GetText(GameLiterals.TextKeys.ClassName0),
                         "the second variant, class 0's name: " + screen.ClassNameLabel.text);
            foreach (UiImageButton tab in new[] { screen.SecondVariantButton, screen.FirstVariantButton })
            {
                Rect r = shot.ScreenRect(tab.target);
                // The face between its rounded corners and clear of its caption.
                var face = new Rect(r.x + r.width * 0.08f, r.y + r.height * 0.15f, r.width * 0.12f, r.height * 0.7f);
                Color want = tab == screen.SecondVariantButton ? s_Pressed : s_Idle;
                driver.Check(shot.Share(face, want, 10) > 0.9f, tab.name + "'s face is " + want + ": " + shot.MeanColour(face));
            }
            float glyphs = shot.GlyphShare(screen.ClassNameLabel);
            driver.Check(glyphs > 0.1f && glyphs < 0.9f, "the class name's glyphs: " + glyphs);
            CheckFigures(driver, shot, screen);
        }

        // The preview camera draws the turntable's figures over the panel, inside the turntable's
        // box, the front one (class 0) at its middle, and nothing of them beyond the panel.
        static void CheckFigures(ScenarioDriver driver, ScreenshotCheck shot, CharacterCreateScreen screen)
        {
            Camera ui = WidgetCamera.FindCameraForLayer(screen.gameObject.layer).cachedCamera;
            var box = (BoxCollider)screen.SecondCarousel.GetComponent(typeof(BoxCollider));
            Transform table = screen.SecondCarousel.transform;
            Vector3 c = box.center, h = box.size / 2f;
            Rect area = shot.ScreenRect(ui, new[] { table.TransformPoint(c - new Vector3(h.x, h.y, 0f)), table.TransformPoint(c + new Vector3(h.x, h.y, 0f)) });
            List<ScreenshotBlob> figures = shot.Blobs(area, s_Figure, 6, 200);
            driver.Check(figures.Count > 0 && figures[0].Area > area.width * area.height * 0.05f, "the figures' colour in the turntable " + area + ": " +
                         (figures.Count > 0 ? figures[0].ToString() : "none"));
            Rect front = figures.Count > 0 ? figures[0].Bounds : new Rect();
            // The figures touch (their posed arms), so the front one is found by its body: a strip
            // down the turntable's middle through torso and legs is the figures' colour.
            var middle = new Rect(area.x + area.width * 0.49f, front.y + front.height * 0.35f, area.width * 0.02f, front.height * 0.55f);
            driver.Check(shot.Share(middle, s_Figure, 6) > 0.9f, "the front figure at the middle " + middle + ": " + shot.MeanColour(middle));
            Rect panel = shot.ScreenRect(screen.transform.Find("Back").GetComponent<UiWidget>());
            var outside = new[] {
                new Rect(0f, 0f, panel.x, shot.Height), new Rect(panel.xMax, 0f, shot.Width - panel.xMax, shot.Height),
                new Rect(0f, 0f, shot.Width, panel.y), new Rect(0f, panel.yMax, shot.Width, shot.Height - panel.yMax) };
            foreach (Rect strip in outside)
                if (strip.width >= 1f && strip.height >= 1f)
                    driver.Check(shot.Share(strip, s_Figure, 30) == 0f, "no figure colour beyond the panel in " + strip);
        }
    }
}
