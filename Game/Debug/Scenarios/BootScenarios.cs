using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The boot level is up: its camera and its flow step, with the driver carried into it.
    [Scenario("Boot")]
    public sealed class BootScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == "Boot", 5, "the Boot level");
            driver.Check(Camera.main != null, "the Boot level has a main camera");
            driver.Check(TarneEngine.Object.FindObjectOfType(typeof(BootSequence)) != null, "the Boot level runs the BootSequence");
        }
    }

    // The boot camera's clear colour fills the screen, as the screenshot checks read it.
    [Scenario("BootScreen")]
    public sealed class BootScreenScenario : Scenario
    {
        // The Boot scene's camera clear colour (scripts cannot read a camera's).
        static readonly Color s_Clear = new Color(0.05f, 0.08f, 0.25f, 1);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Camera.main != null, 5, "the main camera");
            Camera camera = Camera.main;
            Color clear = s_Clear;
            ScreenshotCheck shot = driver.Shot("boot-screen.png");
            yield return shot;
            driver.Check(shot.Width >= Screen.width && shot.Height >= Screen.height,
                         "the shot covers the " + Screen.width + " x " + Screen.height + " screen: " + shot.Width + " x " + shot.Height);
            Color mean = shot.MeanColour(shot.Whole);
            driver.Check(Math.Abs(mean.r - clear.r) <= 8 / 255f && Math.Abs(mean.g - clear.g) <= 8 / 255f && Math.Abs(mean.b - clear.b) <= 8 / 255f,
                         "the shot's mean colour " + mean + " is the camera's " + clear);
            float share = shot.Share(shot.Whole, clear, 8);
            driver.Check(share == 1, "every pixel is the clear colour, not " + share);
            var blobs = shot.Blobs(shot.Whole, clear, 8, 1);
            driver.Check(blobs.Count == 1 && blobs[0].Area == shot.Width * shot.Height, "one blob covers the shot: " + blobs.Count);
            Vector2 ahead = shot.ScreenPoint(camera.transform.position + camera.transform.forward * 10);
            driver.Check(Math.Abs(ahead.x - shot.Width / 2f) < 1 && Math.Abs(ahead.y - shot.Height / 2f) < 1,
                         "the point ahead of the camera is at the shot's centre, not " + ahead);
            driver.Check(shot.Share(new Rect(0, 0, 1, 1), new Color(1, 0, 0, 1), 8) == 0, "the corner is not red");
        }
    }
}
