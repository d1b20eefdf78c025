using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Shows the free-retry timer as a filling sprite, emptying as the 300 s run out; its tweens play
    // once when the retry becomes free. A map level's retry is always free: the fill stays 0.
    public class FreeRetryGauge : MonoBehaviour
    {
        public GameObject unused;
        public UiSprite fill;
        public TweenPlayer tweens;
        public bool counting;

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (counting)
            {
                SetFill(MapProgressTracker.IsCurrentLevelMapLevel() ? 0f : 1f - state.GetRefreshRatio());
                if (state.IsRefreshReady())
                {
                    if (tweens != null)
                        tweens.PlayForward();
                    counting = false;
                }
                return;
            }
            if (state.GetRefreshRatio() < 1f)
            {
                counting = true;
                SetFill(1f);
            }
            else if (fill != null && fill.fillAmount > 0f)
                SetFill(0f);
        }

        void SetFill(float amount)
        {
            if (fill != null)
                fill.fillAmount = amount;
        }
    }
}
