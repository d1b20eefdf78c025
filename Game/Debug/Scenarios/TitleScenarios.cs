using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The title's screens through the player's own launch, tapped by Tests/Game/Scenarios/*.input.
    public static class TitleScenarioSteps
    {
        public static TitleMenu Title()
        {
            return (TitleMenu)Object.FindObjectOfType(typeof(TitleMenu));
        }

        // The cover's text drawn: glyphs over 10 % or more of its box, one colour in a box as tall
        // just below it.
        public static void CheckCoverText(ScenarioDriver driver, ScreenshotCheck shot, UiLabel text)
        {
            float glyphs = shot.GlyphShare(text);
            driver.Check(glyphs >= 0.1f, "the cover text's box is glyphs for 10 % or more: " + glyphs);
            Rect box = shot.ScreenRect(text);
            var below = new Rect(box.x, box.y - box.height - 20, box.width, box.height);
            float ground = shot.Share(below, shot.DominantColour(below), 8);
            driver.Check(ground > 0.95f, "no glyphs below the text: " + ground);
        }

        public static int State()
        {
            SceneChangeRequest flow = GameApp.Instance.MainController;
            return flow != null ? flow.Current : -1;
        }

        public static IEnumerator WaitForCover(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => State() == 2 && Title() != null && Title().startCover.activeSelf, 12, "the title's cover");
        }

        // The menu at rest: shown, its slide ended at its place.
        public static bool MenuAtRest(TitleMenu title)
        {
            UiTweenPosition slide = title.menuGroup.GetComponent<UiTweenPosition>();
            return title.menuGroup.activeSelf && !slide.enabled && title.menuGroup.transform.localPosition == slide.to;
        }
    }

    // Tests/Game/Scenarios/TitleToMenu.input: the cover tapped, the welcome box closed, Play.
    [Scenario("TitleToMenu")]
    public sealed class TitleToMenuScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return TitleScenarioSteps.WaitForCover(driver);
            TitleMenu title = TitleScenarioSteps.Title();
            driver.Check(!title.menuGroup.activeSelf && !TitleMenu.menuOpened, "the menu waits behind the cover");
            yield return driver.WaitFor(() => TitleMenu.menuOpened, 10, "the cover tap");
            driver.Check(!title.startCover.activeSelf && title.menuGroup.activeSelf, "the cover gave way to the menu");
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title), 2, "the menu's slide to end");
            yield return driver.WaitFor(() => MessageBox.Instance != null && !MessageBox.Instance.Exists(), 10, "the welcome box closed");
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 18, 10, "Play to reach state 18");
            LaunchController launch = (LaunchController)GameApp.Instance.MainController;
            driver.Check(launch.panel18 != null && launch.panel18.activeSelf, "the state-18 panel shown");
            driver.Check(launch.titlePanel != null && !launch.titlePanel.activeSelf && !title.gameObject.activeInHierarchy,
                         "the title hidden");
            driver.Check(FlowLog.Contains("title: to scene 18"), "the Play button's request");
        }
    }

    // The same way through the bots' input: each tap made by BotGestures once its screen is up, at
    // the canvas points the input file taps, so the touches take the player's own path from the
    // native entries through the host's queue to the widgets.
    [Scenario("BotTitleToMenu")]
    public sealed class BotTitleToMenuScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return TitleScenarioSteps.WaitForCover(driver);
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 460f)));
            yield return driver.WaitFor(() => TitleMenu.menuOpened, 5, "the bot's tap on the cover");
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title) && MessageBox.Instance != null && MessageBox.Instance.Exists(),
                                        10, "the menu at rest under the welcome box");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 400f)));
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists(), 5, "the bot's tap on the box's OK");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 270f)));
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 18, 5, "the bot's tap on Play to reach state 18");
            driver.Check(FlowLog.Contains("title: to scene 18"), "the Play button's request");
        }
    }

    // Tests/Game/Scenarios/OptionsSave.input: to the options, option A toggled, volume F dragged
    // to 0.2, back; the title drawn whole again; the profile file read again holds both.
    [Scenario("OptionsSave")]
    public sealed class OptionsSaveScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            TitleMenu.menuOpened = true;
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 2 && TitleScenarioSteps.Title() != null, 12, "the title menu");
            PlayerProfile profile = GameApp.Instance.profile;
            bool optionA = profile.switch1;
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 19, 10, "Options to reach state 19");
            OptionsScreen options = (OptionsScreen)Object.FindObjectOfType(typeof(OptionsScreen));
            driver.Check(options != null && options.optionA == optionA, "the options show the profile");
            UiTweenPosition opening = options.transform.parent.Find("Body").GetComponent<UiTweenPosition>();
            yield return driver.WaitFor(() => !opening.enabled, 2, "the options' opening");
            // For the eye: the first page over the panel.
            ScreenshotCheck shot = driver.Shot("Options.png");
            yield return shot;
            yield return driver.WaitFor(() => options.optionA != optionA, 10, "option A toggled");
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 2, 10, "back to the title");
            driver.Check(System.Math.Abs(options.valueF - 0.2f) < 0.02f, "volume F dragged to 0.2: " + options.valueF);
            driver.Check(FlowLog.Contains("options: saved"), "saved on leaving");
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title), 2, "the menu again");
            // The title shown again: its first widget, the name, drawn like the rest.
            ScreenshotCheck again = driver.Shot("Title-again.png");
            yield return again;
            UiLabel name = title.transform.parent.Find("Name").GetComponent<UiLabel>();
            float glyphs = again.GlyphShare(name);
            driver.Check(glyphs >= 0.1f, "the name's box is glyphs for 10 % or more on the second showing: " + glyphs);
            profile.switch1 = optionA;
            profile.MusicVolume = 1f;
            int read = GameApp.Instance.LoadProfile();
            driver.Check(read == GameApp.LoadedCode, "the profile file reads: " + read);
            driver.Check(profile.switch1 == !optionA, "option A in the file");
            driver.Check(System.Math.Abs(profile.MusicVolume - 0.2f) < 0.02f, "volume F in the file: " + profile.MusicVolume);
        }
    }

    // The cover's "Touch to start": its glyphs drawn inside the label's box.
    [Scenario("Title")]
    public sealed class TitleScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return TitleScenarioSteps.WaitForCover(driver);
            UiLabel text = TitleScenarioSteps.Title().startCover.GetComponentInChildren<UiLabel>();
            yield return driver.WaitFor(() => text.text == LocalizationManager.Instance.GetText(GameLiterals.TextKeys.TitleTouchToStart), 2,
                                        "the cover's text");
            ScreenshotCheck shot = driver.Shot("Title.png");
            yield return shot;
            TitleScenarioSteps.CheckCoverText(driver, shot, text);
        }
    }

    // Back at the title from the game menu's Quit with a reward notice queued: the notice shows
    // over the title's menu, and its OK leaves the menu at rest with its buttons taking touches.
    [Scenario("QuitWithNotice")]
    public sealed class QuitWithNoticeScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            IEnumerator open = ModalBoxOverScreenScenario.TitleMenuOpen(driver);
            while (open.MoveNext())
                yield return open.Current;
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 270f)));
            yield return CharacterScenarioSteps.Menu(driver);
            CharacterMenuLayout layout = CharacterScenarioSteps.Layout;
            yield return driver.WaitFor(() => layout.selection != null && !layout.selection.Busy, 9, "the selection panel");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 560f)));
            yield return driver.WaitFor(() => Application.loadedLevelName != GameLiterals.Levels.Launch && WorldSceneController.IsReady, 20,
                                        "the character's level ready");
            SceneChangeRequest flow = app.MainController;
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen, 5, "the level's flow in its play state");
            // As a reward check's credit delivered during play leaves it.
            AdsManager.Instance.PendingRewardNotices.Add(new RewardNotice("QuitWithNotice", 5));

            GameMenuButton opener = null;
            yield return driver.WaitFor(() => (opener = (GameMenuButton)Object.FindObjectOfType(typeof(GameMenuButton))) != null, 5, "the HUD's Menu");
            yield return ModalBoxOverScreenScenario.Tap(driver, opener.gameObject, "the HUD's Menu");
            GameMenuScreen menu = null;
            yield return driver.WaitFor(() => (menu = (GameMenuScreen)Object.FindObjectOfType(typeof(GameMenuScreen))) != null, 5, "the game menu");
            for (int i = 0; i < 20; ++i)
                yield return null;
            yield return ModalBoxOverScreenScenario.Tap(driver, menu.QuitButton, "the game menu's Quit");
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch && TitleScenarioSteps.State() == 2
                                        && TitleScenarioSteps.Title() != null, 20, "the title again");
            TitleMenu title = TitleScenarioSteps.Title();
            MessageBoxPanel notice = null;
            yield return driver.WaitFor(() => (notice = CharacterScenarioSteps.Box) != null, 5, "the reward notice");
            driver.Check(notice.Label.text.Contains("QuitWithNotice"), "the notice names its source: " + notice.Label.text);
            for (int i = 0; i < 20; ++i)
                yield return null;
            MessageBoxButton ok = notice.GetComponentInChildren<MessageBoxButton>();
            yield return ModalBoxOverScreenScenario.Tap(driver, ok.gameObject, "the notice's OK");
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists(), 5, "the notice closed");
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title), 5, "the title's menu at rest");
            foreach (GameObject button in new[] { title.sceneButton18, title.sceneButton19, title.sceneButton20 })
            {
                GameObject hit = ModalBoxOverScreenScenario.HitAt(button);
                driver.Check(hit == button, "a touch on " + button.name + " reaches it: " + (hit != null ? hit.name : "nothing"));
            }
            yield return ModalBoxOverScreenScenario.Tap(driver, title.sceneButton18, "the title's Play");
            yield return CharacterScenarioSteps.Menu(driver);
        }
    }
}
