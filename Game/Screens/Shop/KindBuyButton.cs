using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Buys one bundle of a kind for the balance. The balance is charged first; the bundle is
    // added only when that succeeded (and the whole price is charged when the capacity keeps part
    // of it out). A kind held to its capacity looks greyed out and takes no tap, where a tap could
    // only do nothing.
    public class KindBuyButton : MonoBehaviour
    {
        public UiLabel bundleLabel;
        public UiLabel priceLabel;
        public int kind = 1;

        readonly ControlDimmer m_Dimmer = new ControlDimmer();
        Collider m_Hit;
        bool m_Full;

        void Start()
        {
            m_Hit = GetComponent<Collider>();
            Refresh();
        }

        bool IsFull()
        {
            return KindStock.IsFull(kind);
        }

        // The collider is taken while full and given back when room comes; the shop's tutorial
        // locks, which switch every collider of the screen, are left the ones they set.
        void Update()
        {
            bool full = IsFull();
            if (full == m_Full && !(full && m_Hit != null && m_Hit.enabled))
                return;
            bool changed = full != m_Full;
            m_Full = full;
            m_Dimmer.Set(gameObject, full);
            if (m_Hit != null && (full || (changed && !ItemShopScreen.Locked)))
                m_Hit.enabled = !full;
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
            if (IsFull())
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
