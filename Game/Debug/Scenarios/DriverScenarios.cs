using System;
using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The driver outlives a load of the boot level, whose new copy of it steps aside; the boot level
    // again makes no second manager.
    [Scenario("DriverKeptAcrossLevelLoads")]
    public sealed class DriverKeptAcrossLevelLoadsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            TarneEngine.Object before = null;
            yield return driver.WaitFor(() => (before = TarneEngine.Object.FindObjectOfType(typeof(LaunchController))) != null, 5, "the Launch level");
            GameObject cloud = GameObject.Find(GameLiterals.Managers.Cloud);
            Application.LoadLevel(0);
            yield return driver.WaitFor(() => {
                TarneEngine.Object now = TarneEngine.Object.FindObjectOfType(typeof(LaunchController));
                return now != null && now != before;
            }, 5, "the Boot level loaded again, then the Launch level");
            yield return null; // the copy goes at the end of its first frame
            driver.Check(TarneEngine.Object.FindObjectsOfType(typeof(ScenarioDriver)).Length == 1, "one driver after the load");
            int clouds = 0;
            foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)o).name == GameLiterals.Managers.Cloud)
                    ++clouds;
            driver.Check(clouds == 1 && GameObject.Find(GameLiterals.Managers.Cloud) == cloud, "the same one cloud manager, not " + clouds);
        }
    }

    // Scenarios that fail on purpose, one per way of failing: the tests of the driver read their lines.
    [Scenario("DriverTimesOut")]
    public sealed class DriverTimesOutScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => false, 1, "a condition that never holds");
        }
    }

    [Scenario("DriverCheckFails")]
    public sealed class DriverCheckFailsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return null;
            driver.Check(true, "a check that holds");
            driver.Check(false, "a check that does not hold");
        }
    }

    [Scenario("DriverThrows")]
    public sealed class DriverThrowsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return null;
            throw new InvalidOperationException("thrown by the scenario");
        }
    }

    // Outlasts any run's frames.
    [Scenario("DriverOutlasted")]
    public sealed class DriverOutlastedScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => false, 1000, "the end of the run");
        }
    }
}
