using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Every level of the build settings loaded in turn: none logs a missing script, a component or
    // object that does not load or an "Unable to find" line. (Other errors belong to their levels'
    // own scenarios: a test level is loaded here outside the flow that gives it its kind.)
    [Scenario("LevelsClean")]
    public sealed class LevelsCleanScenario : Scenario
    {
        static readonly string[] Faults = {
            "script on this Behaviour is missing", "missing script", "Unable to find", "could not be loaded", "could not be instantiated",
            "could not be found", "does not reference component", "Could not produce class",
        };

        readonly List<string> m_Faults = new List<string>();
        string m_Level = "";

        void OnLog(string text, string stack, LogType type)
        {
            bool fault = false;
            foreach (string piece in Faults)
                fault = fault || text.Contains(piece);
            if (fault)
                m_Faults.Add(m_Level + ": " + text);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            // The playable levels make the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            Application.RegisterLogCallback(OnLog);
            int count = Application.levelCount;
            for (int level = 0; level < count; ++level)
            {
                int index = level;
                m_Level = "level " + index;
                Application.LoadLevel(index);
                yield return driver.WaitFor(() => Application.loadedLevel == index, 10, "level " + index);
                m_Level += " " + Application.loadedLevelName;
                for (int frame = 0; frame < 3; ++frame)
                    yield return null;
                FlowLog.Write("levels: " + m_Level + " loaded");
            }
            Application.RegisterLogCallback(null);
            driver.Check(count >= 6, "the build settings' levels: " + count);
            driver.Check(m_Faults.Count == 0, m_Faults.Count + " faults: " + string.Join(" | ", m_Faults.ToArray()));
        }
    }
}
