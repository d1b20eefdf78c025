using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The scenario's input script (Tests/Game/Scenarios/ScriptedTap.input) taps the canvas centre:
    // the game sees one touch begin and end at the screen's centre.
    [Scenario("ScriptedTap")]
    public sealed class ScriptedTapScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Input.touchCount == 1 && Input.GetTouch(0).phase == TouchPhase.Began, 5, "the tap to begin");
            Vector2 at = Input.GetTouch(0).position;
            driver.Check(Math.Abs(at.x - Screen.width / 2f) <= 1 && Math.Abs(at.y - Screen.height / 2f) <= 1,
                         "the tap at the screen's centre, not " + at);
            yield return driver.WaitFor(() => Input.touchCount == 1 && Input.GetTouch(0).phase == TouchPhase.Ended, 5, "the tap to end");
        }
    }
}
