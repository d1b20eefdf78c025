using System;
using System.Collections;

namespace TarneGame
{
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
