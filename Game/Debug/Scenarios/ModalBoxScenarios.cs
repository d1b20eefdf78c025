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
        internal static IEnumerator Tap(ScenarioDriver driver, GameObject control, string what)
        {
            Vector2 at;
            driver.Check(BotScreen.CentreOf(control, out at), what + " on the screen");
            yield return driver.StartCoroutine(BotGestures.Tap(at));
        }

        // What the control's own widget camera hits at its centre.
        internal static GameObject HitAt(GameObject control)
        {
            Vector2 at;
            RaycastHit hit;
            WidgetCamera view = WidgetCamera.FindCameraForLayer(control.layer);
            return BotScreen.CentreOf(control, out at) && view != null && WidgetCamera.HitFor(view, at, out hit) ? hit.collider.gameObject : null;
        }

        // The title's cover tapped and its welcome box's OK: the menu at rest, no box over it.
        internal static IEnumerator TitleMenuOpen(ScenarioDriver driver)
        {
            yield return TitleScenarioSteps.WaitForCover(driver);
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(480f, 460f)));
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title) && MessageBox.Instance != null && MessageBox.Instance.Exists(),
                                        10, "the menu at rest under the welcome box");
            yield return driver.StartCoroutine(BotGestures.Tap(BotInput.Canvas(480f, 400f)));
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists(), 5, "the welcome box's OK");
        }

        static VariantShop Variants()
        {
            var shop = (VariantShop)Object.FindObjectOfType(typeof(VariantShop));
            return shop != null && shop.gameObject.activeInHierarchy ? shop : null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            IEnumerator menu = TitleMenuOpen(driver);
            while (menu.MoveNext())
                yield return menu.Current;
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
    // The title's shop takes every touch while it is open: the menu's Play and Achievements, whose
    // widgets outrank the shop's blocker by depth, lie beneath it and a tap on them reaches the
    // shop; once its X closed it, the menu's Play leads to the character menu with no shop left
    // over it.
    [Scenario("ShopOverTitle")]
    public sealed class ShopOverTitleScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            IEnumerator open = ModalBoxOverScreenScenario.TitleMenuOpen(driver);
            while (open.MoveNext())
                yield return open.Current;
            TitleMenu title = TitleScenarioSteps.Title();
            yield return ModalBoxOverScreenScenario.Tap(driver, title.shopButton, "the title's Shop");
            yield return driver.WaitFor(() => ShopPanel.OpenPanel != null, 5, "the shop over the title");
            for (int i = 0; i < 10; ++i)
                yield return null;
            GameObject shop = ShopPanel.OpenPanel;
            foreach (GameObject beneath in new[] { title.sceneButton18, title.gameCenterButton })
            {
                GameObject hit = ModalBoxOverScreenScenario.HitAt(beneath);
                driver.Check(hit != null && hit.transform.IsChildOf(shop.transform),
                             "a touch on " + beneath.name + " reaches the shop: " + (hit != null ? hit.name : "nothing"));
            }
            yield return ModalBoxOverScreenScenario.Tap(driver, title.sceneButton18, "the title's Play");
            for (int i = 0; i < 60; ++i)
                yield return null;
            driver.Check(ShopPanel.OpenPanel == shop && GameApp.Instance.MainController.Current == 2, "the shop and the title stay after the tap on Play beneath it");
            ShopPanel panel = shop.GetComponent<ShopPanel>();
            yield return ModalBoxOverScreenScenario.Tap(driver, panel.CloseButton, "the shop's X");
            yield return driver.WaitFor(() => ShopPanel.OpenPanel == null, 5, "the shop closed by its X");
            driver.Check(WidgetCamera.modalRoot == null, "the widget cameras' modal root released");
            yield return ModalBoxOverScreenScenario.Tap(driver, title.sceneButton18, "the title's Play");
            yield return CharacterScenarioSteps.Menu(driver);
            driver.Check(ShopPanel.OpenPanel == null, "no shop over the character menu");
            FlowLog.Write("shop over title: Play beneath the shop did nothing; after its X, Play led to the character menu");
        }
    }
}
