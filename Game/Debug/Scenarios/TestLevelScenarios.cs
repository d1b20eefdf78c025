using System.Collections;
using System.Collections.Generic;
using SponsorPay;
using TarneEngine;

namespace TarneGame
{
    // The test level TurretRange: the turret fires at the nearest dummy within its reach, every two
    // seconds, its rocket hitting it; with that dummy moved out of reach the next shot goes to the
    // further one; the one beyond the reach is never shot at.
    [Scenario("TurretRange")]
    public sealed class TurretRangeScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            // The level makes the hero of the character in play.
            GameApp.Instance.playerData.record.ResetForNewGame();
            Application.LoadLevel("TurretRange");
            yield return driver.WaitFor(() => TurretRange.Current != null, 10, "the range");
            TurretRange range = TurretRange.Current;
            AutoTurret turret = range.turret;
            driver.Check(turret != null, "the range's turret");
            var shots = new List<float>();
            yield return driver.WaitFor(() => Record(turret, shots) >= 3, 8, "three shots");
            driver.Check(shots[1] - shots[0] >= 1.9f && shots[1] - shots[0] <= 2.2f && shots[2] - shots[1] >= 1.9f && shots[2] - shots[1] <= 2.2f,
                         "two seconds apart: " + string.Join(" ", shots.ConvertAll(t => t.ToString("0.00")).ToArray()));
            yield return driver.WaitFor(() => range.near.hits.Count > 0, 5, "the near dummy hit");
            driver.Check(range.further.hits.Count == 0 && range.beyond.hits.Count == 0, "only the nearest shot at");
            range.near.transform.position = new Vector3(0f, 1f, -30f);
            yield return driver.WaitFor(() => range.further.hits.Count > 0, 5, "the near one gone: the further dummy hit");
            driver.Check(range.beyond.hits.Count == 0, "the dummy beyond the reach never shot at");
        }

        static int Record(AutoTurret turret, List<float> shots)
        {
            while (shots.Count < turret.ShotsFired)
                shots.Add(Time.time);
            return shots.Count;
        }
    }

    // The test level OfferWall: the developer panel over the offer-wall plug-in's stand-in; a touch
    // on its Start button starts the SDK with the panel's texts, and a callback the plug-in raises
    // shows on the panel.
    [Scenario("OfferWall")]
    public sealed class OfferWallScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            Application.LoadLevel("OfferWall");
            OfferWallTestPanel panel = null;
            yield return driver.WaitFor(() => (panel = (OfferWallTestPanel)Object.FindObjectOfType(typeof(OfferWallTestPanel))) != null && panel.Plugin != null,
                                        5, "the panel over the plug-in");
            IOSSponsorPayPlugin plugin = panel.Plugin;
            yield return driver.WaitFor(() => plugin.Calls.Contains("Start(1234, tester, token)"), 10, "the Start button's touch starting the SDK");
            plugin.Raise("OnCoinsReceived", 3, "tx1");
            driver.Check(panel.RequestResult == "3 tx1", "the coins callback on the panel: " + panel.RequestResult);
        }
    }
}
