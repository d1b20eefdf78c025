using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The robot launcher draws with the immediate-mode GUI's built-in skin: its Spawn button in the
    // skin's button image with its white label, its two fields in the text field image.
    [Scenario("LauncherSkin")]
    public sealed class LauncherSkinScenario : Scenario
    {
        // The inner colours of the skin's "GameSkin/button.png" and "GameSkin/textfield.png".
        static readonly Color32 s_Button = new Color32(43, 216, 56, 255);
        static readonly Color32 s_Field = new Color32(190, 216, 43, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            Application.LoadLevel("RobotLauncher");
            yield return driver.WaitFor(() => RobotLauncher.Instance != null, 5, "the launcher");
            // A few repaints, so the dynamic font has its glyphs.
            for (int i = 0; i < 3; ++i)
                yield return null;
            ScreenshotCheck shot = driver.Shot("launcher-skin.png");
            yield return shot;
            int height = shot.Height;
            // GUI rectangles count from the top left, the shot's rows from the bottom; each is taken
            // four pixels inside the image's frame and border.
            Func<float, float, float, float, Rect> inside = (x, y, w, h) => new Rect(x + 4, height - (y + h) + 4, w - 8, h - 8);
            Rect button = inside(10, 100, 110, 100);
            float buttonShare = shot.Share(button, s_Button, 12);
            driver.Check(buttonShare >= 0.6f, "the Spawn button is the skin's button colour, not " + buttonShare + " of it");
            // The label's glyphs are light in every channel over the green.
            float label = shot.Share(new Rect(button.x, button.y + button.height / 2 - 10, button.width, 20), Color.white, 100);
            driver.Check(label > 0.01f, "the Spawn label is drawn: " + label + " of the button's middle is light");
            foreach (float top in new float[] { 10, 50 })
            {
                float fieldShare = shot.Share(inside(120, top, 44, 20), s_Field, 12);
                driver.Check(fieldShare >= 0.5f, "the field at " + top + " is the skin's text field colour, not " + fieldShare + " of it");
            }
        }
    }
}
