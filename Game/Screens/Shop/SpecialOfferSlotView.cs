using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One of the two special offers: filled or empty look, and the discount badge.
    public class SpecialOfferSlotView : MonoBehaviour
    {
        public GameObject filledObject;
        public GameObject emptyObject;
        public GameObject discountBadge;
        public UiLabel titleLabel;
        // true: the discounted offer; false: the plain one.
        public bool discounted;

        const string kBadgeLabel = "Label";
        const string kTitleFilled = "itemscreen.offer.filled";
        const string kTitleEmpty = "itemscreen.offer.empty";
        const string kEmptyPlain = "itemscreen.offer.plainEmpty";
        const string kEmptyDiscount = "itemscreen.offer.discountEmpty";
        // The percent the badge's label shows, -1 until it shows one.
        int mShownPercent = -1;

        // The bag's percent within 0..99, as the cell reads it.
        public static int DiscountPercent(ItemBag bag)
        {
            return Mathf.Clamp(bag.offerDiscount, 0, 99);
        }

        void Update()
        {
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            SlotEntry slot = discounted ? bag.offerEntry : bag.bonusEntry;
            if (!discounted && titleLabel != null)
                titleLabel.text = LocalizationManager.Instance.GetText(slot != null ? kTitleFilled : kTitleEmpty);
            if (slot != null)
            {
                if (filledObject != null && !filledObject.activeSelf)
                {
                    filledObject.SetActive(true);
                    ItemShopScreen shop = ItemShopScreen.Instance;
                    if (shop != null && (shop.state == 0 || shop.state == 2))
                        shop.SetState(shop.state);
                }
                if (discountBadge != null && !discountBadge.activeSelf)
                {
                    discountBadge.SetActive(true);
                    mShownPercent = -1;
                }
                // Offers dealt anew while the slot stays filled bring a new percent.
                int percent = DiscountPercent(bag);
                if (discountBadge != null && percent != mShownPercent)
                {
                    mShownPercent = percent;
                    Transform child = discountBadge.transform.Find(kBadgeLabel);
                    UiLabel label = child == null ? null : child.GetComponent<UiLabel>();
                    if (label != null)
                        label.text = percent.ToString(CultureInfo.InvariantCulture) + GameLiterals.ItemScreens.Percent;
                }
                if (emptyObject != null && emptyObject.activeSelf)
                    emptyObject.SetActive(false);
            }
            else
            {
                if (filledObject != null && filledObject.activeSelf)
                    filledObject.SetActive(false);
                if (discountBadge != null && discountBadge.activeSelf)
                    discountBadge.SetActive(false);
                if (emptyObject != null && !emptyObject.activeSelf)
                {
                    emptyObject.SetActive(true);
                    UiLabel label = emptyObject.GetComponentInChildren<UiLabel>();
                    if (label != null)
                        label.text = LocalizationManager.Instance.GetText(discounted ? kEmptyDiscount : kEmptyPlain);
                }
            }
        }
    }
}
