using System.Collections;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Counts the finished message of the machine on its object.
    public class StatechartFinishedProbe : MonoBehaviour
    {
        public int messages;

        void OnStatechartFinished()
        {
            messages++;
        }
    }

    // The boot chart through the player: ready, then the input script's taps end it. Found by its
    // object's name, so that it holds in whichever level the chart runs.
    [Scenario("Statechart")]
    public sealed class StatechartScenario : Scenario
    {
        const string ChartObject = "BootChart";

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => GameObject.Find(ChartObject) != null, 5, "the " + ChartObject + " object");
            GameObject owner = GameObject.Find(ChartObject);
            var fsm = owner.GetComponent<StatechartFSM>();
            driver.Check(fsm != null && fsm.Machine != null && fsm.Machine.States.Count > 0, "the object runs its chart");
            var probe = owner.AddComponent<StatechartFinishedProbe>();
            driver.Check(!fsm.Finished, "not finished before the taps");
            yield return driver.WaitFor(() => fsm.ActiveStateName == "Ready", 5, "the ready state");
            yield return driver.WaitFor(() => fsm.Finished, 10, "the final state after a tap");
            driver.Check(fsm.ActiveStateName == "Tapped", "ends in Tapped, not " + fsm.ActiveStateName);
            driver.Check(probe.messages == 1, "the owner got OnStatechartFinished once, not " + probe.messages + " times");
        }
    }
}
