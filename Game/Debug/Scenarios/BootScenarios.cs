using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The boot level hands over to the launch level: the managers made once, kept across the load,
    // with the driver carried along.
    [Scenario("Boot")]
    public sealed class BootScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            driver.Check(Camera.main != null, "the Launch level has a main camera");
            driver.Check(TarneEngine.Object.FindObjectOfType(typeof(LaunchController)) != null, "the Launch level runs the LaunchController");
            driver.Check(TarneEngine.Object.FindObjectOfType(typeof(StartupLoader)) == null, "the boot level is gone");
            foreach (string name in StartupLoader.ManagerNames)
                driver.Check(GameObject.Find(name) != null, "the manager " + name + " kept");
            driver.Check(GameObject.Find(GameLiterals.Managers.Cloud).GetComponent<TarneKits.iCloudManager>() != null, "the cloud's message object");
        }
    }

    // The player run as the desktop player (--platform=desktop or TARNE_PLATFORM=desktop) tells the
    // scripts so, and the game boots on it; the player's tests run it with and without the switch.
    [Scenario("DesktopPlatform")]
    public sealed class DesktopPlatformScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            driver.Check(Application.platform == RuntimePlatform.WindowsPlayer, "the desktop player, not " + Application.platform);
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
        }
    }

    // The launch camera's clear colour fills the screen above the loading bar, as the screenshot
    // checks read it.
    [Scenario("BootScreen")]
    public sealed class BootScreenScenario : Scenario
    {
        // The Boot scene's camera clear colour (scripts cannot read a camera's).
        static readonly Color s_Clear = new Color(0.05f, 0.08f, 0.25f, 1);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LoadingScreen.Instance != null && LoadingScreen.Instance.bar != null, 5, "the loading screen");
            Camera camera = Camera.main;
            Color clear = s_Clear;
            ScreenshotCheck shot = driver.Shot("boot-screen.png");
            yield return shot;
            driver.Check(shot.Width >= Screen.width && shot.Height >= Screen.height,
                         "the shot covers the " + Screen.width + " x " + Screen.height + " screen: " + shot.Width + " x " + shot.Height);
            // The loading bar and its label lie in the bottom quarter (the shot's rows count from the bottom).
            var above = new Rect(0, shot.Height - shot.Height / 2, shot.Width, shot.Height / 2);
            Color mean = shot.MeanColour(above);
            driver.Check(Math.Abs(mean.r - clear.r) <= 8 / 255f && Math.Abs(mean.g - clear.g) <= 8 / 255f && Math.Abs(mean.b - clear.b) <= 8 / 255f,
                         "the shot's mean colour " + mean + " is the camera's " + clear);
            float share = shot.Share(above, clear, 8);
            driver.Check(share == 1, "every pixel above the bar is the clear colour, not " + share);
            var blobs = shot.Blobs(above, clear, 8, 1);
            driver.Check(blobs.Count == 1 && blobs[0].Area == shot.Width * (shot.Height / 2), "one blob covers it: " + blobs.Count);
            Vector2 ahead = shot.ScreenPoint(camera.transform.position + camera.transform.forward * 10);
            driver.Check(Math.Abs(ahead.x - shot.Width / 2f) < 1 && Math.Abs(ahead.y - shot.Height / 2f) < 1,
                         "the point ahead of the camera is at the shot's centre, not " + ahead);
            driver.Check(shot.Share(new Rect(0, 0, 1, 1), new Color(1, 0, 0, 1), 8) == 0, "the corner is not red");
        }
    }
}
