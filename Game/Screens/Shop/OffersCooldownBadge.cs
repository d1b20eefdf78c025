using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The offers tab's badge: while the offers cooldown runs and the shop shows another page, a
    // fill and the early-refresh price; at its end the ready animation. The class holds the
    // offer period and the remaining seconds, which the main save keeps.
    public class OffersCooldownBadge : MonoBehaviour
    {
        public UiSprite progressFill;
        public TweenPlayer readyTween;
        public UiLabel priceLabel;
        public GameObject badge;
        public bool waiting = true;

        // Seconds of the current offer period (0 before the first, or in an older save).
        public static float OfferPeriod
        {
            get { return BagTimerStatics.storedValue; }
            set { BagTimerStatics.storedValue = value; }
        }

        // Seconds left of the offers cooldown.
        public static float RemainingTime
        {
            get { return BagTimerStatics.secondTimer; }
            set { BagTimerStatics.secondTimer = value; }
        }

        // ceil(75 x remaining / period) within 0..75; 0 without a period, which then shows no fill.
        public static int EarlyRefreshPrice(float remaining, float period)
        {
            if (!(period > 0f))
                return 0;
            int price = Mathf.CeilToInt(GameLiterals.ItemScreens.EarlyRefreshMaximum * remaining / period);
            return Mathf.Clamp(price, 0, GameLiterals.ItemScreens.EarlyRefreshMaximum);
        }

        // The price now: the offers cooldown's remaining seconds, as the world state keeps them.
        public static int EarlyRefreshPrice()
        {
            WorldState world = GameApp.Instance.worldState;
            return EarlyRefreshPrice(world != null ? world.rewardTimer.GetRemaining() : RemainingTime, OfferPeriod);
        }

        public static float Fill(float remaining, float period)
        {
            return period > 0f ? Mathf.Clamp01(1f - remaining / period) : 0f;
        }

        void Start()
        {
            ShowPrice();
        }

        void ShowPrice()
        {
            if (priceLabel != null)
                priceLabel.text = EarlyRefreshPrice().ToString(CultureInfo.InvariantCulture);
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            CooldownTimer t = world.rewardTimer;
            if (waiting)
            {
                if (progressFill != null)
                    progressFill.SetFillAmount(Fill(t.GetRemaining(), OfferPeriod));
                ItemShopScreen shop = ItemShopScreen.Instance;
                if (t.IsReady())
                {
                    if (readyTween != null)
                        readyTween.PlayForwardInGroup(readyTween.tweenGroup, null);
                    waiting = false;
                    if (badge != null && badge.activeSelf)
                        badge.SetActive(false);
                }
                else if (shop != null && shop.state != ItemShopScreen.kOffersPage)
                {
                    if (badge != null && !badge.activeSelf)
                        badge.SetActive(true);
                }
                else
                {
                    if (badge != null && badge.activeSelf)
                        badge.SetActive(false);
                    if (progressFill != null)
                        progressFill.SetFillAmount(0f);
                }
            }
            else if (!t.IsReady())
                waiting = true;
            if (badge != null && badge.activeSelf)
                ShowPrice();
        }
    }
}
