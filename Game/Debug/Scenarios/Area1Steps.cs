using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The Area1 scenarios' common start: the input's "Aria" started and Area1's controller ready.
    static class Area1Steps
    {
        public static IEnumerator Ready(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && GameApp.Instance.levelContext != null, 5, "Area1");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "Area1's controller ready");
        }
    }
}
