using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Area1 with a five-second play clock: the limit is reached and the follow-on level, World,
    // loads, all within six seconds of game time; World's camera follows the hero.
    [Scenario("PlayClockLimit")]
    public sealed class PlayClockLimitScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            PlayClock clock = GameFlags.Instance.matchTimer;
            driver.Check(clock.running && clock.limit == 1500 && app.levelContext.versusClock == clock,
                         "the level started the flags' clock with the default limit: " + clock.limit);
            clock.SetLimit(5);
            float start = Time.time;
            yield return driver.WaitFor(() => FlowLog.Contains("play clock: limit reached"), 6, "the limit line");
            driver.Check(Time.time - start >= 4.9f, "not before five seconds: " + (Time.time - start));
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 6 - (Time.time - start), "World");
            driver.Check(Application.loadedLevel == 2, "World is level 2");
            yield return null;
            yield return null;
            var follow = Camera.main.GetComponent<FollowCamera>();
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(follow != null && follow.active && follow.target == hero.transform, "World's follow camera is bound to the hero");
            Vector3 expected = hero.transform.TransformPoint(follow.baseOffset);
            driver.Check((Camera.main.transform.position - expected).magnitude < 0.05f, "and holds its offset behind him: " + Camera.main.transform.position);
        }
    }
}
