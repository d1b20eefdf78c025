using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The four markers of a turntable shop (not enough balance, buy, owned, in use) and its price
    // text: exactly one marker for the entry in front, by its state (0 not owned, 1 owned, 2 in use)
    // and the premium balance. A price the player cannot pay is shown in the short colour.
    public sealed class ShopMarkers
    {
        public GameObject NotEnough;
        public GameObject Buy;
        public GameObject Owned;
        public GameObject InUse;

        public ShopMarkers(GameObject notEnough, GameObject buy, GameObject owned, GameObject inUse)
        {
            NotEnough = notEnough;
            Buy = buy;
            Owned = owned;
            InUse = inUse;
        }

        public void HideAll()
        {
            foreach (GameObject marker in new[] { NotEnough, Buy, Owned, InUse })
            {
                if (marker != null)
                    marker.SetActive(false);
            }
        }

        // Balance equal to the price can pay it.
        public void Show(UiLabel nameLabel, string name, UiLabel priceLabel, int price, int state)
        {
            HideAll();
            if (nameLabel != null)
                nameLabel.text = name;
            string prefix = GameLiterals.PricePrefix;
            GameObject shown;
            if (state == 1)
                shown = Owned;
            else if (state == 2)
                shown = InUse;
            else if (GameApp.Instance.profile.GetValue() < price)
            {
                shown = NotEnough;
                prefix = GameLiterals.PriceShortPrefix;
            }
            else
                shown = Buy;
            if (shown != null)
                shown.SetActive(true);
            if (priceLabel != null)
                priceLabel.text = prefix + price + GameLiterals.PriceClose;
        }

        // Box 9 of a shop: its first button opens the currency shop at its first tab.
        public static void AskForCurrency(IMessageBoxHandler handler)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Show(handler, LocalizationManager.Instance.GetText(GameLiterals.TextKeys.GetCurrency), 2, MessageId.NotEnoughPremium);
        }

        public static void AnswerCurrency(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != MessageId.NotEnoughPremium || value != 0)
                return;
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
            FlowLog.Write("appearance: the short balance's box answered, the Mithril shop opens");
            ShopPanel.Refresh(0);
        }
    }
}
