using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The stock row: a kind's label, its bundle button and the refill of every kind, all paid
    // from the balance first.
    public static class StockWidgetsTests
    {
        static T Widget<T>(ShopRig rig, string name) where T : Component
        {
            GameObject go = ShopRig.Child(rig.screen.shopPage, name);
            return go.AddComponent<T>();
        }

        static void FillAll(PlayerData data)
        {
            for (int kind = 1; kind <= KindStock.kKinds; ++kind)
            {
                data.record.capacity[kind - 1] = 50;
                data.record.stock[kind - 1] = 50;
            }
        }

        public static void ABundleIsPaidFirstAndAFullKindTakesNoTap()
        {
            using (var rig = new ShopRig("Bundle"))
            {
                rig.data.record.level = 2;
                FillAll(rig.data);
                rig.data.record.stock[0] = 10;
                KindBuyButton buy = Widget<KindBuyButton>(rig, "Buy1");
                buy.kind = 1;
                int price = KindStock.BundlePrice(1);
                Assert.Equal(2 * 2, price, "unit price 2 x level 2");
                rig.data.SetGold(price - 1);
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.record.stock[0] == 10 && rig.data.GetGold() == price - 1 && rig.ShownBox() == "99", "short: nothing added, box 99");
                rig.box.Hide();
                rig.data.SetGold(price);
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.GetGold() == 0 && rig.data.record.stock[0] == 46, "exactly the price: paid, 36 added to 10");
                rig.data.SetGold(price);
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.record.stock[0] == 50 && rig.data.GetGold() == 0, "the whole price buys what the capacity still takes");
                rig.data.SetGold(1000);
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.GetGold() == 1000 && rig.ShownBox() == "none", "at capacity: nothing, not even a box");
                rig.stage.Frames(1);
                Assert.True(!buy.GetComponent<Collider>().enabled, "at capacity: the button takes no tap");
                rig.data.record.stock[0] = 10;
                rig.stage.Frames(1);
                Assert.True(buy.GetComponent<Collider>().enabled, "room again: it takes taps");
            }
        }

        public static void TheRefillCountsBundlesUpAndIsOffWhenShort()
        {
            using (var rig = new ShopRig("Refill"))
            {
                FillAll(rig.data);
                RefillAllButton refill = Widget<RefillAllButton>(rig, "Refill");
                refill.priceLabel = refill.gameObject.AddComponent<UiLabel>();
                rig.data.SetGold(0);
                rig.stage.Frames(1);
                Assert.True(refill.totalPrice == 0 && !refill.GetComponent<Collider>().enabled, "every kind full: 0, and it takes no tap");
                refill.gameObject.SendMessage("OnClick", null);
                Assert.Equal(0, rig.data.GetGold(), "a click charges 0");

                byte bundle = rig.data.record.packSize[2];
                rig.data.record.packSize[2] = 5;
                try
                {
                    rig.data.record.stock[2] = 43;
                    rig.data.record.level = 3;
                    rig.stage.Frames(1);
                    Assert.Equal(2 * 1 * 3, refill.totalPrice, "7 missing in bundles of 5: 2 bundles of unit price 1 at level 3");
                    Assert.True(!refill.GetComponent<Collider>().enabled, "the balance is short: the collider is off");
                    Assert.Equal(KindStock.Unaffordable(6), refill.priceLabel.text, "marked unaffordable");
                    rig.data.SetGold(6);
                    rig.stage.Frames(1);
                    Assert.True(refill.GetComponent<Collider>().enabled, "paid for: it takes taps");
                    refill.gameObject.SendMessage("OnClick", null);
                    Assert.True(rig.data.GetGold() == 0 && rig.data.record.stock[2] == 50, "paid; the kind is exactly full");
                }
                finally
                {
                    rig.data.record.packSize[2] = bundle;
                }
            }
        }

        public static void TheLabelPollsFiveTimesASecondUnlessPaused()
        {
            using (var rig = new ShopRig("Label"))
            {
                FillAll(rig.data);
                KindStockLabel label = Widget<KindStockLabel>(rig, "Stock1");
                label.stockLabel = label.gameObject.AddComponent<UiLabel>();
                rig.stage.Frames(1);
                Assert.Equal("50/50", label.stockLabel.text, "held and capacity");
                label.SetAutoRefresh(false);
                rig.data.record.stock[0] = 20;
                rig.stage.Frames(5);
                Assert.Equal("50/50", label.stockLabel.text, "paused: the old text stays");
                label.SetAutoRefresh(true);
                rig.stage.Frames(3);
                Assert.Equal("20/50", label.stockLabel.text, "resumed: redrawn once more than 0.2 s passed");
            }
        }
    }
}
