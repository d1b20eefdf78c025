using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using TarneGame.Bot;

namespace TarneGame
{
    // A box over a screen takes every touch: on the appearance screen, reached through the title's
    // menu and the character menu's Look by the bots' taps, a look the player cannot pay shows
    // box 9 ("Get Mithril"); a tap on the screen's close-all X, whose widget draws at a higher
    // depth than the box's blocker, reaches the box's blocker and leaves the screen open. Closed
    // beneath the box by the flow, the screen takes its box with it, and touches reach the
    // screens again.
    [Scenario("ModalBoxOverScreen")]
    public sealed class ModalBoxOverScreenScenario : Scenario
    {
        static IEnumerator Tap(ScenarioDriver driver, GameObject control, string what)
        {
            Vector2 at;
            driver.Check(BotScreen.CentreOf(control, out at), what + " on the screen");
            yield return driver.StartCoroutine(BotGestures.Tap(at));
        }

        // What the control's own widget camera hits at its centre.
        static GameObject HitAt(GameObject control)
        {
            Vector2 at;
            RaycastHit hit;
            WidgetCamera view = WidgetCamera.FindCameraForLayer(control.layer);
            return BotScreen.CentreOf(control, out at) && view != null && WidgetCamera.HitFor(view, at, out hit) ? hit.collider.gameObject : null;
        }

        static VariantShop Variants()
        {
            var shop = (VariantShop)Object.FindObjectOfType(typeof(VariantShop));
            return shop != null && shop.gameObject.activeInHierarchy ? shop : null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return TitleScenarioSteps.WaitForCover(driver);
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(480f, 460f)));
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title) && MessageBox.Instance != null && MessageBox.Instance.Exists(),
                                        10, "the menu at rest under the welcome box");
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(480f, 400f)));
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists(), 5, "the welcome box's OK");
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(480f, 270f)));
            yield return CharacterScenarioSteps.Menu(driver);
            GameApp.Instance.profile.SetValue(0);
            CharacterMenuLayout layout = CharacterScenarioSteps.Layout;
            yield return driver.WaitFor(() => layout.selection != null && !layout.selection.Busy, 9, "the selection panel");
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(200f, 560f)));
            yield return driver.WaitFor(() => AppearanceScreen.Instance != null && Variants() != null && CloseAllButton.Instance != null, 9,
                                        "the appearance screen with its looks and the close-all button");
            // The turntable turned off the worn look onto one for sale.
            yield return driver.StartCoroutine(BotGestures.Drag(BotInput.Canvas(650f, 280f), BotInput.Canvas(400f, 280f), 0.4f));
            VariantShop looks = Variants();
            yield return driver.WaitFor(() => looks.GetCurrencyButton.activeInHierarchy, 9, "a look the player cannot pay");
            yield return Tap(driver, looks.GetCurrencyButton, "Get Mithril");
            MessageBox box = MessageBox.Instance;
            yield return driver.WaitFor(() => box.Exists() && box.GetMessageId() == MessageId.NotEnoughPremium, 5, "box 9");
            yield return null;

            GameObject cross = CloseAllButton.Instance.Button;
            GameObject hit = HitAt(cross);
            FlowLog.Write("modal box: a touch on the X reaches " + (hit != null ? hit.name : "nothing"));
            driver.Check(hit != null && hit.transform.IsChildOf(box.transform), "the box's blocker takes the touch over the X: " + (hit != null ? hit.name : "nothing"));
            yield return Tap(driver, cross, "the close-all X");
            for (int i = 0; i < 90; ++i)
                yield return null;
            AppearanceScreen open = AppearanceScreen.Instance;
            driver.Check(open != null && !open.ClosePending && Variants() != null && box.Exists() && box.GetMessageId() == MessageId.NotEnoughPremium,
                         "the screen and its box stay after the tap on the X beneath the box");

            // The flow leaves the screen while its box is up: nobody is left to answer it.
            AppearanceScreen.Close();
            yield return driver.WaitFor(() => AppearanceScreen.Instance == null && GameApp.Instance.MainController.Current == 18, 9, "back on the character menu");
            yield return driver.WaitFor(() => !box.Exists(), 2, "the box gone with its screen");
            driver.Check(WidgetCamera.modalRoot == null, "the widget cameras' modal root released");
            GameObject look = layout.selection != null ? layout.selection.gameObject : null;
            driver.Check(look != null && look.activeInHierarchy, "the character menu's selection back");
            FlowLog.Write("modal box: the X beneath box 9 left the screen open; the screen's close took the box");
        }
    }
}
