using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Fills every kind up to its capacity at once; its collider is off while the balance is short,
    // and while every kind is full, when it also looks greyed out: a tap could only do nothing.
    public class RefillAllButton : MonoBehaviour
    {
        public UiLabel priceLabel;
        public UiSprite icon;
        public string unaffordableSprite = "";
        [System.NonSerialized] public PlayerData playerData;
        public int totalPrice;

        // The label is rewritten only when the total or its affordability changes.
        bool mShown;
        int mShownPrice;
        bool mShownAffordable;
        bool mShownFull;
        readonly ControlDimmer mDimmer = new ControlDimmer();

        // Far more than any capacity: the add clamps each kind to exactly full.
        const short kFill = 1000;

        void Start()
        {
            playerData = GameApp.Instance.playerData;
        }

        void Update()
        {
            if (playerData == null)
                return;
            bool full;
            totalPrice = KindStock.RefillPrice(out full);
            if (priceLabel == null)
                return;
            bool affordable = totalPrice <= playerData.GetGold();
            if (mShown && totalPrice == mShownPrice && affordable == mShownAffordable && full == mShownFull)
                return;
            mShown = true;
            mShownPrice = totalPrice;
            mShownAffordable = affordable;
            mShownFull = full;
            mDimmer.Set(gameObject, full);
            Collider c = GetComponent<Collider>();
            if (!affordable)
            {
                priceLabel.text = KindStock.Unaffordable(totalPrice);
                if (c != null)
                    c.enabled = false;
                if (icon != null && icon.spriteName != unaffordableSprite)
                {
                    icon.SetSpriteName(unaffordableSprite);
                    icon.MakePixelPerfect();
                }
            }
            else
            {
                if (c != null)
                    c.enabled = !full;
                priceLabel.text = GameLiterals.ItemScreens.RefillPrefix + totalPrice.ToString(CultureInfo.InvariantCulture);
            }
        }

        void OnClick()
        {
            if (totalPrice < 0 || playerData == null)
                return;
            if (playerData.TrySpendGold(totalPrice))
            {
                for (int kind = 1; kind <= KindStock.kKinds; ++kind)
                    playerData.AddItemStock(kind, kFill);
                ItemShopScreen shop = ItemShopScreen.Instance;
                if (shop != null)
                    foreach (KindBuyButton button in shop.GetComponentsInChildren<KindBuyButton>())
                        button.Refresh();
            }
            else if (ItemShopScreen.Instance != null)
                ItemShopScreen.Instance.ShowNotEnoughGold();
        }
    }
}
