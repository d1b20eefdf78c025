using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using TarneGame.Bot;

namespace TarneGame
{
    // A screen over the play view keeps the world's touches: with the prize board open over the
    // World hub (its prop tapped), a tap on a part of the screen that no control of it covers,
    // where another prop shows behind, reaches the main camera's blocker and uses nothing; the
    // board and nothing else stays open. Closed by its X, the same tap uses the prop again.
    [Scenario("ScreenOverProp")]
    public sealed class ScreenOverPropScenario : Scenario
    {
        const string kBoardProp = "PrizeBoardProp";

        static IEnumerator Settle()
        {
            for (int i = 0; i < 45; ++i)
                yield return null;
        }

        static IEnumerator Tap(ScenarioDriver driver, GameObject control, string what)
        {
            Vector2 at;
            driver.Check(BotScreen.CentreOf(control, out at), what + " on the screen");
            yield return driver.StartCoroutine(BotGestures.Tap(at));
        }

        // What the widget cameras but the main one hit at the point: the open screens' widgets.
        static Collider ScreenHit(Camera main, Vector2 at)
        {
            foreach (WidgetCamera cam in CrawlSurvey.Cameras())
            {
                RaycastHit hit;
                if (cam.cachedCamera != main && WidgetCamera.HitFor(cam, at, out hit))
                    return hit.collider;
            }
            return null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return LotterySteps.InWorld(driver);
            yield return Settle();
            GameScreenManager screens = GameScreenManager.Instance;
            yield return Tap(driver, GameObject.Find(kBoardProp), "the prize board prop");
            yield return driver.WaitFor(() => PrizeBoardScreen.IsOpen && CloseAllButton.Instance != null, 10, "the board's screen");
            yield return Settle();
            IClosableElement board = screens.Elements.Count == 1 ? screens.Elements[0] : null;
            driver.Check(board is PrizeBoardScreen, "the board is the one open element");

            Camera main = Camera.main;
            WidgetCamera world = main.GetComponent<WidgetCamera>();
            Collider blocker = TransitionLocks.FindBlocker();
            driver.Check(blocker != null && blocker.enabled, "the main camera's blocker on under the screen");
            GameObject behind = null;
            Vector2 at = Vector2.zero;
            foreach (Object o in Object.FindObjectsOfType(typeof(TappedProp)))
            {
                GameObject prop = ((TappedProp)o).gameObject;
                if (prop.name != kBoardProp && BotScreen.CentreOf(prop, out at) && ScreenHit(main, at) == null)
                {
                    behind = prop;
                    break;
                }
            }
            driver.Check(behind != null, "a prop behind a part of the board's screen that no control covers");
            RaycastHit through;
            bool reached = WidgetCamera.HitFor(world, at, out through);
            FlowLog.Write("screen over prop: a touch over the " + behind.name + " reaches " + (reached ? through.collider.name : "nothing"));
            driver.Check(reached && through.collider == blocker, "the main camera's ray stops at its blocker");

            int mark = FlowLog.Written;
            yield return driver.StartCoroutine(BotGestures.Tap(at));
            yield return Settle();
            driver.Check(!FlowLog.ContainsSince(mark, "world: " + behind.name + " tapped"), "the " + behind.name + " behind the screen is left alone");
            driver.Check(PrizeBoardScreen.IsOpen && !LotteryScreen.IsOpen && screens.Elements.Count == 1 && screens.Elements[0] == board,
                         "the board stays the one open screen");

            yield return Tap(driver, CloseAllButton.Instance.Button, "the board's X");
            yield return driver.WaitFor(() => !PrizeBoardScreen.IsOpen && !blocker.enabled && GameHudRoot.Instance != null &&
                                              GameHudRoot.Instance.gameObject.activeInHierarchy, 10, "back in the hub with the blocker off");
            yield return Settle();
            mark = FlowLog.Written;
            yield return driver.StartCoroutine(BotGestures.Tap(at));
            yield return driver.WaitFor(() => FlowLog.ContainsSince(mark, "world: " + behind.name + " tapped"), 5, "the same tap with no screen using the " + behind.name);
        }
    }
}
