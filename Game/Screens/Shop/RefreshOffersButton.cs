using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Pays Mithril for new offers on the offers page, or for a restock of the shop elsewhere.
    public class RefreshOffersButton : MonoBehaviour, IMessageBoxHandler
    {
        public UiLabel costLabel;
        public int cost = GameLiterals.ItemScreens.RefreshCost;
        const byte kNoticeBox = 2;
        const byte kQuestionBox = 3;

        public int Cost { get { return cost; } set { cost = value; } }

        void Start()
        {
            cost = GameLiterals.ItemScreens.RefreshCost;
            ShowCost();
        }

        void Update()
        {
            ShowCost();
        }

        void ShowCost()
        {
            if (costLabel != null)
                costLabel.text = cost.ToString(CultureInfo.InvariantCulture);
        }

        // A restock the balance covers is asked first (box 26, whose yes pays it): one tap spent the
        // Mithril unasked. A short balance is told at once; the offers page's new offers are bought
        // by the tap, as before.
        void OnClick()
        {
            ItemShopScreen shop = ItemShopScreen.Instance;
            bool offers = shop != null && shop.state == ItemShopScreen.kOffersPage;
            MessageBox boxes = MessageBox.Instance;
            if (!offers && boxes != null && GameApp.Instance.profile.GetValue() >= cost)
            {
                string text = LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.RestockAsk)
                    .Replace(GameLiterals.HudWidgets.PricePlaceholder, cost.ToString(CultureInfo.InvariantCulture));
                boxes.Show(this, text, kQuestionBox, MessageId.Message26);
                return;
            }
            TryRefresh();
        }

        void ShowShort()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.MithrilShort), kNoticeBox, MessageId.NotEnoughPremium);
        }

        public void TryRefresh()
        {
            if (!GameApp.Instance.profile.TrySpend(cost))
            {
                ShowShort();
                return;
            }
            ItemShopScreen shop = ItemShopScreen.Instance;
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            if (shop != null && shop.state == ItemShopScreen.kOffersPage)
            {
                bag.GenerateShopItems(4, GameApp.Instance.playerData.record.level & 0xff, GameLiterals.ItemScreens.OffersGenerated);
                if (GameApp.Instance.worldState != null)
                    GameApp.Instance.worldState.rewardTimer.Pause();
                shop.SetState(ItemShopScreen.kOffersPage);
            }
            else
                bag.RefreshShop();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageBox boxes = MessageBox.Instance;
            if (panel == null || boxes == null)
                return;
            if (panel.MessageId == MessageId.Message26)
            {
                if (value == 0)
                {
                    if (GameApp.Instance.profile.TrySpend(cost))
                    {
                        boxes.Hide();
                        GameApp.Instance.playerData.itemBag.RefreshShop();
                    }
                    else
                        ShowShort();
                }
                else if (ItemShopScreen.Instance == null || !ItemShopScreen.Instance.lockB)
                    boxes.Hide();
            }
            else if (panel.MessageId == MessageId.NotEnoughPremium && value == 0)
            {
                boxes.Hide();
                ShopOpener.OpenTab(0);
            }
        }
    }
}
