using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The shop's offers dealt afresh with the Mithril the offers popup paid: the HUD's Shop, its
    // Offers tab and the page's Refresh, paid in Mithril; an offer sold for Mithril, selected, shows
    // its Mithril price in the shop's details (Shop-offers-dealt.png); the discounted offer dealt
    // with them is bought when her gold pays it; then the shop's close.
    public partial class MithrilDemoStep
    {
        const string kShopLog = "shop: ";
        public const string OffersDealtShot = "Shop-offers-dealt.png";
        // The bag's list of the offers page.
        const int kOffersList = 4;

        static ItemShopScreen Shop
        {
            get { return ItemShopScreen.Instance; }
        }

        IEnumerator PlayOffersPage()
        {
            yield return StartCoroutine(Settle());
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShop));
            yield return StartCoroutine(Until(() => Shop != null, "the HUD's Shop"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            yield return StartCoroutine(TapControl(Shop.offersTab, "the shop's Offers tab"));
            yield return StartCoroutine(Until(() => Shop.state == ItemShopScreen.kOffersPage, "the offers page"));
            if (Failed)
                yield break;
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            RefreshOffersButton refresh = Shop.refreshButtonObject.GetComponent<RefreshOffersButton>();
            int before = Mithril;
            FlowLog.Write(kShopLog + "the offers page with " + before + " Mithril, its Refresh for " + (refresh != null ? refresh.cost : 0));
            yield return StartCoroutine(TapControl(Shop.refreshButtonObject, "the offers' Refresh"));
            yield return StartCoroutine(Until(() => Mithril < before && bag.shopLists[kOffersList].Count > 0, "the offers dealt"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            FlowLog.Write(kShopLog + "the Refresh paid: " + before + " -> " + Mithril + " Mithril, " + bag.shopLists[kOffersList].Count + " offers dealt");
            ItemShopCell offer = null;
            foreach (ItemShopCell cell in Shop.offersPage.GetComponentsInChildren<ItemShopCell>())
                if (offer == null && cell.gameObject.activeInHierarchy && cell.entry != null && cell.entry.data != null && cell.entry.data.marked)
                    offer = cell;
            ItemInfoPanel details = Shop.detailHolder != null ? Shop.detailHolder.GetComponent<ItemInfoPanel>() : null;
            if (offer == null || details == null)
                FlowLog.Write(kShopLog + (offer == null ? "no offer sold for Mithril on the page" : "the shop shows no details"));
            else
            {
                ItemData data = offer.entry.data;
                yield return StartCoroutine(TapControl(offer.gameObject, "an offer sold for Mithril"));
                yield return StartCoroutine(Until(() => details.item == data, "the offer's details"));
                if (Failed)
                    yield break;
                yield return StartCoroutine(Settle());
                Application.CaptureScreenshot(OffersDealtShot);
                FlowLog.Write(kShopLog + "the offer " + data.modelName + " selected: its price " + (details.priceLabel != null ? details.priceLabel.text : "unshown")
                              + " in Mithril (" + OffersDealtShot + ")");
            }
            yield return StartCoroutine(BuyDiscountedOffer(bag));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose));
            yield return StartCoroutine(Until(() => Shop == null, "the shop's close"));
        }

        // The discounted offer the Refresh dealt anew, its badge telling the new cut, bought by
        // Buy when her gold pays it: bought, it resells at its full worth's share.
        IEnumerator BuyDiscountedOffer(ItemBag bag)
        {
            UiLabel badge;
            ItemShopCell cell = ShopsDemoStep.DiscountedOffer(out badge);
            if (cell == null || badge == null)
            {
                FlowLog.Write(kShopLog + "failed: no discounted offer with its badge after the Refresh");
                yield break;
            }
            ItemData item = cell.entry.data;
            PlayerData data = GameApp.Instance.playerData;
            int gold = data.GetGold(), price = item.GetPrice(), cut = bag.offerDiscount;
            FlowLog.Write(kShopLog + "the discounted offer dealt anew: " + item.modelName + " at " + price + " gold, its badge " + badge.text);
            if (price > gold)
            {
                FlowLog.Write(kShopLog + "the discounted offer beyond her " + gold + " gold");
                yield break;
            }
            yield return StartCoroutine(TapControl(cell.gameObject, "the discounted offer"));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(Settle());
            FlowLog.Write(kShopLog + "the discounted offer " + (data.GetGold() < gold ? "bought for " + (gold - data.GetGold()) + " gold at " + cut
                          + " % off, reselling at " + item.GetPrice() : "not bought") + ", its slot " + (bag.offerEntry == null ? "empty" : "still filled"));
        }
    }
}
