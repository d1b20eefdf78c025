using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's tour past the Arena: the reward pop-up closed by its OK and, back in the hub, the
    // HUD's Shop, the stock's first cell bought and the shop closed, each tap once the screen it
    // lands on is up. A battle that runs longer (a slower device, a busy machine) then moves the
    // taps with it instead of leaving them at frames where another screen is. The pictures are
    // the ones the demo's script took at those points.
    public sealed partial class BattleDemoStep
    {
        public const string BackShot = "World-back.png";
        public const string ShopShot = "Shop.png";
        public const string ShoppedShot = "World-shopped.png";

        // The pop-up is read for a while before its OK, as a player takes in the amounts.
        const int kReadFrames = 60;
        // Frames a screen that came up is given before the next tap or picture.
        const int kTourSettleFrames = 40;
        // Frames (a minute at 60 a second) any one screen may take to come or go.
        const int kTourWaitFrames = 3600;
        static readonly Vector2 kPopupOk = new Vector2(480f, 435f);
        static readonly Vector2 kFirstCell = new Vector2(391f, 142f);

        IEnumerator Tour()
        {
            bool[] up = new bool[1];
            yield return StartCoroutine(ReadAndLeave("tour: ", up));
            if (!up[0])
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kTourSettleFrames));
            Application.CaptureScreenshot(BackShot);
            yield return null;
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
            yield return StartCoroutine(Until(() => ItemShopScreen.Instance != null, up));
            if (!up[0])
            {
                FlowLog.Write("tour: failed: the HUD's Shop opened no shop");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kTourSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(kFirstCell));
            yield return StartCoroutine(EquipDemoStep.Settle(kTourSettleFrames));
            Application.CaptureScreenshot(ShopShot);
            yield return null;
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kTourSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose));
            yield return StartCoroutine(Until(() => ItemShopScreen.Instance == null, up));
            if (!up[0])
            {
                FlowLog.Write("tour: failed: the shop's close left it open");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kTourSettleFrames));
            Application.CaptureScreenshot(ShoppedShot);
            yield return null;
            FlowLog.Write("tour: shopped in the " + kHub);
            DemoTour.ShopDone = true;
        }

        // The pop-up read a while and its OK tapped, then frames until the battle's exit has the hub
        // ready; back[0] tells whether it came, and a failure line under the step's prefix if not.
        IEnumerator ReadAndLeave(string step, bool[] back)
        {
            yield return StartCoroutine(EquipDemoStep.Settle(kReadFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(kPopupOk));
            yield return StartCoroutine(Until(() => WaveRewardPopup.Shown == null && Application.loadedLevelName == kHub && WorldSceneController.IsReady,
                                              back));
            if (!back[0])
                FlowLog.Write(step + "failed: the reward pop-up's OK did not lead back to the " + kHub);
        }

        // Frames until the condition holds, at most kTourWaitFrames; held[0] tells whether it did.
        static IEnumerator Until(System.Func<bool> condition, bool[] held)
        {
            for (int i = 0; i < kTourWaitFrames; ++i)
            {
                if (condition())
                {
                    held[0] = true;
                    yield break;
                }
                yield return null;
            }
            held[0] = condition();
        }
    }
}
