using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Buys one bundle of a kind for the balance. The balance is charged first; the bundle is
    // added only when that succeeded (and the whole price is charged when the capacity keeps part
    // of it out).
    public class KindBuyButton : MonoBehaviour
    {
        public UiLabel bundleLabel;
        public UiLabel priceLabel;
        public int kind = 1;

        void Start()
        {
            Refresh();
        }

        public void Refresh()
        {
            PlayerData p = GameApp.Instance.playerData;
            if (bundleLabel != null)
                bundleLabel.text = p.GetPackSize(kind).ToString(CultureInfo.InvariantCulture);
            int price = KindStock.BundlePrice(kind);
            if (priceLabel != null)
                priceLabel.text = price > p.GetGold() ? KindStock.Unaffordable(price) : price.ToString(CultureInfo.InvariantCulture);
        }

        void OnClick()
        {
            PlayerData p = GameApp.Instance.playerData;
            if (KindStock.Held(kind) >= p.GetCapacity(kind))
                return;
            if (p.TrySpendGold(KindStock.BundlePrice(kind)))
            {
                p.AddItemStock(kind, p.GetPackSize(kind));
                Refresh();
            }
            else if (ItemShopScreen.Instance != null)
                ItemShopScreen.Instance.ShowNotEnoughGold();
        }
    }
}
