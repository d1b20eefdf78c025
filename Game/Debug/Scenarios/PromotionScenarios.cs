using System;
using System.Collections;
using TarneEngine;
using Object = TarneEngine.Object;

namespace TarneGame
{
    // The World flow's panels 35 and 36: the cross-promotion screen opened through the scene
    // controller shows both games' trailers; a trailer watched pays 15 once its 15 seconds have
    // passed (the screen's clock moved on by the scenario), and its close button returns to the
    // main screen with the game running again. The video quota screen then asks with box 49, and
    // its "no" returns too.
    [Scenario("PromotionPanels")]
    public sealed class PromotionPanelsScenario : Scenario
    {
        static void Tap(GameObject target)
        {
            if (target != null)
                target.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        static MessageBoxPanel Box()
        {
            MessageBox box = MessageBox.Instance;
            return box != null && box.Current != null && box.Current.gameObject.activeSelf ? box.Current : null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return LotterySteps.InWorld(driver);
            SceneChangeRequest flow = app.MainController;
            AdsManager.Instance.AppStatus = 0;
            int before = app.profile.GetValue();

            CrossPromotionScreen.Show();
            yield return driver.WaitFor(() => Object.FindObjectOfType(typeof(CrossPromotionScreen)) != null, 5, "panel 35's screen");
            yield return null;
            var screen = (CrossPromotionScreen)Object.FindObjectOfType(typeof(CrossPromotionScreen));
            driver.Check(flow.Current == CrossPromotionScreen.Screen && FlowLog.Contains("panel Panel35 shown"), "the flow at panel 35: " + flow.Current);
            driver.Check(screen.FirstTrailerButton.activeInHierarchy && screen.SecondTrailerButton.activeInHierarchy, "both games' trailers offered");
            yield return driver.Shot("CrossPromotion.png");
            DateTime now = DateTime.Now;
            screen.Now = () => now;
            Tap(screen.FirstTrailerButton);
            driver.Check(screen.TrailerRunning && !screen.FirstTrailerButton.activeSelf, "the first trailer runs, its button hidden");
            now = now.AddSeconds(15.5);
            yield return null;
            yield return null;
            driver.Check(!screen.TrailerRunning && app.profile.GetValue() == before + CrossPromotionScreen.TrailerReward, "15 paid: " + (app.profile.GetValue() - before));
            driver.Check(!screen.Prompt.IsShown() && screen.CloseButton.activeInHierarchy, "ads off: no prompt, the buttons back");
            FlowLog.Write("promotion: trailer paid " + CrossPromotionScreen.TrailerReward);
            Tap(screen.CloseButton);
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen, 5, "back to the main screen");
            yield return null;
            GameScreenManager screens = GameScreenManager.Instance;
            driver.Check(Time.timeScale == 1f && screens.StatusBarObject == null && GameHudRoot.Instance.gameObject.activeInHierarchy,
                         "the game resumed, the status bar gone, the HUD back");

            VideoQuotaScreen.Show();
            yield return driver.WaitFor(() => Box() != null && Box().MessageId == VideoQuotaScreen.QuotaBox, 5, "panel 36's box 49");
            driver.Check(flow.Current == VideoQuotaScreen.Screen && FlowLog.Contains("panel Panel36 shown"), "the flow at panel 36: " + flow.Current);
            MessageBoxButton no = null;
            foreach (Component each in Box().gameObject.GetComponentsInChildren(typeof(MessageBoxButton)))
                if (((MessageBoxButton)each).Value == 1)
                    no = (MessageBoxButton)each;
            driver.Check(no != null, "the box's second button");
            Tap(no.gameObject);
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen && Box() == null, 5, "declined: back to the main screen");
            yield return null;
            driver.Check(Time.timeScale == 1f && GameHudRoot.Instance.gameObject.activeInHierarchy, "the game resumed, the HUD back");
            FlowLog.Write("promotion: quota screen declined");
        }
    }
}
