using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The player's own launch from the boot level to the title: the flow lines in order and the
    // controller's states 0, 1, 0, 2.
    [Scenario("LaunchToTitle")]
    public sealed class LaunchToTitleScenario : Scenario
    {
        static readonly string[] s_Lines = {
            "boot", "launch: state 0", "launch: state 1", "loading 0 %", "loading 25 %", "loading 50 %", "record tables: 62 tables",
            "loading 75 %", "loading 100 %", "config: 26 enemies, 47 items, 7 levels", "save check: 2", "saves: no save files, new profile",
            "saves: saved Demo", "launch: state 2", "panel Title shown", "title",
        };

        public override IEnumerator Run(ScenarioDriver driver)
        {
            var states = new List<int>();
            yield return driver.WaitFor(() =>
            {
                SceneChangeRequest controller = GameApp.Instance.MainController;
                // -1 until the first state is entered.
                if (controller != null && controller.Current >= 0 && (states.Count == 0 || states[states.Count - 1] != controller.Current))
                    states.Add(controller.Current);
                return FlowLog.Contains("title");
            }, 9, "the title");
            List<string> lines = FlowLog.Recent;
            int at = -1;
            foreach (string line in s_Lines)
            {
                int found = lines.IndexOf(line);
                driver.Check(found > at, "\"" + line + "\" in order:\n" + string.Join("\n", lines.ToArray()));
                at = found;
            }
            driver.Check(string.Join(" ", states.ConvertAll(s => s.ToString()).ToArray()) == "0 1 0 2",
                         "the states 0 1 0 2, not " + string.Join(" ", states.ConvertAll(s => s.ToString()).ToArray()));
            driver.Check(GameApp.Instance.profile.loaded && LaunchController.savesReady, "the save check ran");
            driver.Check(LoadingScreen.Instance == null, "the loading screen gone");
        }
    }

    // The loading bar at half: its left 40 % the fill colour, its right 40 % the back.
    [Scenario("Loading")]
    public sealed class LoadingScenario : Scenario
    {
        static readonly Color s_Back = new Color32(0x20, 0x24, 0x2c, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LoadingScreen.Instance != null && LoadingScreen.Instance.bar != null
                                               && LoadingScreen.Instance.progress >= 0.5f, 9, "the loading screen at half");
            LoadingScreen screen = LoadingScreen.Instance;
            ScreenshotCheck shot = driver.Shot("Launch-loading.png");
            yield return shot;
            float shown = screen.bar.fillAmount;
            driver.Check(shown >= 0.4f && shown <= 0.6f, "the shot near half: " + shown);
            Rect bar = shot.ScreenRect(screen.bar);
            var left = new Rect(bar.x + 3, bar.y + 3, bar.width * 0.4f - 6, bar.height - 6);
            var right = new Rect(bar.xMax - bar.width * 0.4f + 3, bar.y + 3, bar.width * 0.4f - 6, bar.height - 6);
            driver.Check(shot.Share(left, LoadingScreen.BarFillColour, 8) > 0.99f, "the bar's left 40 % is its fill: " + shot.MeanColour(left));
            driver.Check(shot.Share(right, s_Back, 8) > 0.99f, "the bar's right 40 % is its back: " + shot.MeanColour(right));
            driver.Check(screen.label.text == Mathf.RoundToInt(shown * 100) + " %", "the label shows the bar's percentage: " + screen.label.text);
        }
    }
}
