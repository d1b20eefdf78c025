using System.Collections;
using TarneEngine;
using TarneGame.Bot;

namespace TarneGame
{
    // A new character starts in the World hub: its controller steps through the start-up phases in
    // order, one a frame, and declares the scene ready; the water scrolls and the beacon and signs
    // show; the hero walks into the portal, confirms, the fader goes black, Area1 loads, its own
    // controller gets ready and its fader clears.
    [Scenario("WorldHub")]
    public sealed class WorldHubScenario : Scenario
    {
        static readonly Color WaterLight = new Color(40 / 255f, 110 / 255f, 200 / 255f);
        static readonly Color WaterDark = new Color(10 / 255f, 40 / 255f, 120 / 255f);
        static readonly Color Beacon = new Color(1f, 0.25f, 0.1f);
        static readonly Color Sign = new Color(0.95f, 0.85f, 0.2f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 5, "World");
            var controller = (WorldSceneController)Object.FindObjectOfType(typeof(WorldSceneController));
            driver.Check(controller != null, "World holds a world scene controller");
            yield return WatchPhases(driver, controller);
            driver.Check(FlowLog.Contains("world: ready"), "the ready line");

            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero is made in World");
            yield return ShowHub(driver, hero);

            ScreenFader fader = ScreenFader.Find();
            driver.Check(fader != null && fader.IsClear(), "World's fader is clear");
            var portal = GameObject.Find("Portal").GetComponent<ScenePortalZone>();
            hero.MoveTo(portal.transform.position);
            float walkEnd = Time.time + 25f;
            while (!portal.Entered)
            {
                driver.Check(Time.time < walkEnd, "the hero in the portal within 25 s: he stands at " + hero.Position);
                yield return null;
            }
            // The confirmation panel asks in the message box; its yes button answers.
            MessageBox box = MessageBox.Instance;
            driver.Check(box != null && box.Exists() && ReferenceEquals(PanelSwitcher.Instance.data, portal), "the portal's question");
            driver.Check(box.Current.Label == null || box.Current.Label.text == LocalizationManager.Instance.GetText(GameLiterals.WorldScene.PortalPromptKey),
                         "asked in the portal's words: " + (box.Current.Label == null ? "" : box.Current.Label.text));
            MessageBoxButton yes = null;
            foreach (Component each in box.Current.gameObject.GetComponentsInChildren(typeof(MessageBoxButton)))
                if (((MessageBoxButton)each).Value == 0)
                    yes = (MessageBoxButton)each;
            driver.Check(yes != null, "the box has its yes button");
            yes.gameObject.SendMessage("OnClick");
            driver.Check(!box.Exists(), "the box closes");
            yield return driver.WaitFor(() => fader == null || fader.IsOpaque(), 4, "the fader opaque");
            driver.Check(fader != null && Application.loadedLevelName == "World", "World stays while its fader is opaque");
            ScreenshotCheck dark = driver.Shot("World-fade.png");
            yield return dark;
            // The heads-up display stays drawn over the fade.
            float black = dark.Share(dark.Whole, Color.black, 10);
            driver.Check(black > 0.6f, "the faded frame is dark but for the heads-up display: " + black + " black");
            yield return driver.WaitFor(() => Application.loadedLevel == 3 && Application.loadedLevelName == "Area1", 5, "Area1 loaded");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 5, "Area1's controller ready");
            ScreenFader area1Fader = ScreenFader.Find();
            driver.Check(area1Fader != null && area1Fader.fading, "Area1's fader clears from black");
            yield return driver.WaitFor(() => area1Fader.IsClear(), 4, "Area1's fader clear");
        }

        // Phases 0 to 5 in order, never two in one frame, then ready.
        static IEnumerator WatchPhases(ScenarioDriver driver, WorldSceneController controller)
        {
            int seen = controller.phase;
            driver.Check(seen <= WorldSceneController.PhaseWaitRecords, "the controller starts at phase 0 or 1: " + seen);
            float end = Time.time + 5f;
            while (!WorldSceneController.IsReady)
            {
                driver.Check(Time.time < end, "ready within 5 s, at phase " + controller.phase);
                yield return null;
                int now = controller.phase > WorldSceneController.PhaseReady ? WorldSceneController.PhaseReady : controller.phase;
                driver.Check(now == seen || now == seen + 1 || (seen == WorldSceneController.PhaseReady - 1 && controller.phase > WorldSceneController.PhaseReady),
                             "one phase a frame: " + seen + " then " + controller.phase);
                seen = now;
            }
            driver.Check(seen == WorldSceneController.PhaseReady, "ready after the last phase");
        }

        // Two shots 0.5 s apart: the water below the horizon shifts, the beacon and signs show.
        static IEnumerator ShowHub(ScenarioDriver driver, LocalHero hero)
        {
            // The hero's spawn effect has gone after its second.
            for (int i = 0; i < 75; ++i)
                yield return null;
            ScreenshotCheck first = driver.Shot("World-hub.png");
            yield return first;
            float at = Time.time;
            while (Time.time - at < 0.5f)
                yield return null;
            ScreenshotCheck second = driver.Shot("World-hub-later.png");
            yield return second;
            var lower = new Rect(0, 0, first.Width, first.Height / 2);
            int water = 0, changed = 0;
            for (int y = 0; y < first.Height / 2; y += 4)
                for (int x = 0; x < first.Width; x += 4)
                {
                    bool wasLight = Near(first.Pixel(x, y), WaterLight), wasDark = Near(first.Pixel(x, y), WaterDark);
                    if (!wasLight && !wasDark)
                        continue;
                    ++water;
                    if (wasLight ? Near(second.Pixel(x, y), WaterDark) : Near(second.Pixel(x, y), WaterLight))
                        ++changed;
                }
            driver.Check(water > 1000, "water fills the lower half: " + water + " samples, " + first.MeanColour(lower));
            driver.Check(changed > water / 5, "the water scrolls: " + changed + " of " + water + " samples changed");
            driver.Check(first.Share(first.Whole, Beacon, 8) > 0.001f, "the beacon shows");
            driver.Check(first.Share(first.Whole, Sign, 8) > 0.005f, "the signs show");
        }

        static bool Near(Color32 pixel, Color32 colour)
        {
            return Mathf.Abs(pixel.r - colour.r) <= 12 && Mathf.Abs(pixel.g - colour.g) <= 12 && Mathf.Abs(pixel.b - colour.b) <= 12;
        }
    }

    // The demo's walk (setting demo.portal 1): after the hub is ready the hero walks into the
    // portal by himself, the question's yes is the input's tap, and Area1 comes up behind the fade;
    // there the input's stick walks him: the walk has handed the controls back.
    [Scenario("PortalDemoWalk")]
    public sealed class PortalDemoWalkScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 25, "the World hub ready");
            driver.Check(PortalDemoStep.Enabled, "the demo's walk is on");
            var portal = GameObject.Find("Portal").GetComponent<ScenePortalZone>();
            yield return driver.WaitFor(() => FlowLog.Contains("world: walking to the portal"), PortalDemoStep.WalkDelay + 1f, "the walk");
            yield return driver.WaitFor(() => portal.Entered && MessageBox.Instance != null && MessageBox.Instance.Exists(), 8, "the portal's question");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1", 12, "Area1 after the tapped yes");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 5, "Area1's controller ready");
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            Vector3 arrived = hero.transform.position;
            yield return driver.WaitFor(() => Vector3.Distance(hero.transform.position, arrived) > 2f, 8,
                                        "the stick walks the hero from " + arrived + " (now " + hero.transform.position + ")");
        }
    }
}
