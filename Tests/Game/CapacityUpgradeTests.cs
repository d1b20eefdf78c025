using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The capacity steps of one kind: the balance for steps 0-4, Mithril after, the maximum, and
    // the purchase effect's pulse.
    public static class CapacityUpgradeTests
    {
        sealed class Panel
        {
            public CapacityUpgradePanel panel;
            public Transform pulse;
            public KindStockLabel stock;
        }

        static Panel Make(ShopRig rig)
        {
            var p = new Panel();
            GameObject row = ShopRig.Child(rig.screen.shopPage, "Row");
            var pulse = new GameObject(GameLiterals.ItemScreens.PulseChild);
            pulse.transform.parent = row.transform;
            pulse.transform.localScale = new Vector3(40f, 20f, 1f);
            p.pulse = pulse.transform;
            var effect = new GameObject("Stamp");
            effect.transform.parent = row.transform;
            effect.transform.localScale = new Vector3(10f, 10f, 1f);
            UiSprite source = effect.AddComponent<UiSprite>();
            effect.AddComponent<UiTweenScale>().enabled = false;
            p.stock = ShopRig.Child(row, "Stock").AddComponent<KindStockLabel>();
            GameObject panelObject = ShopRig.Child(row, "Upgrade");
            panelObject.SetActive(false);
            p.panel = panelObject.AddComponent<CapacityUpgradePanel>();
            p.panel.effectSource = source;
            p.panel.kind = 2;
            p.panel.priceLabel = ShopRig.Child(panelObject, "Price").AddComponent<UiLabel>();
            p.panel.currencyIcon = ShopRig.Child(panelObject, "Icon").AddComponent<UiSprite>();
            p.panel.stepLabel = ShopRig.Child(panelObject, "Step").AddComponent<UiLabel>();
            panelObject.SetActive(true);
            rig.stage.Frames(1);
            return p;
        }

        static void Click(Panel p)
        {
            p.panel.gameObject.SendMessage("OnClick", null);
        }

        public static void StepsFourAndFiveChangeTheCurrency()
        {
            using (var rig = new ShopRig("Steps"))
            {
                rig.data.record.upgradeCount[1] = 4;
                Panel p = Make(rig);
                int[] prices = CapacityUpgradePanel.UpgradePrices;
                short capacity = rig.data.record.capacity[1];
                rig.data.SetGold(prices[4]);
                Click(p);
                Assert.True(rig.data.GetGold() == 0 && rig.data.record.upgradeCount[1] == 5, "exact balance: step 4 bought");
                Assert.Equal(capacity + rig.data.record.packSize[1], (int)rig.data.record.capacity[1], "a bundle's worth of capacity");
                Assert.Equal(GameLiterals.ItemScreens.MithrilIcon, p.panel.currencyIcon.spriteName, "step 5 costs Mithril");
                Assert.Equal(KindStock.Unaffordable(prices[5]), p.panel.priceLabel.text, "checked against the Mithril balance");
                rig.data.SetGold(1000000);
                GameApp.Instance.profile.SetValue(prices[5] - 1);
                Click(p);
                Assert.True(rig.data.record.upgradeCount[1] == 5 && rig.ShownBox() == "9", "gold does not pay step 5; box 9");
                p.panel.OnMessageBoxButton(rig.box.Current, 0);
                Assert.Equal("none", rig.ShownBox(), "its first button hides it");
                GameApp.Instance.profile.SetValue(prices[5]);
                Click(p);
                Assert.True(rig.data.record.upgradeCount[1] == 6 && GameApp.Instance.profile.GetValue() == 0, "exact Mithril: step 5 bought");
                Assert.True(!p.stock.autoRefresh, "the stock label waits for the effect's end");
            }
        }

        public static void AtTheMaximumNothingIsSold()
        {
            using (var rig = new ShopRig("Maximum"))
            {
                rig.data.record.upgradeCount[1] = rig.data.record.upgradeLimit[1];
                Panel p = Make(rig);
                rig.data.SetGold(1000000);
                GameApp.Instance.profile.SetValue(1000000);
                Click(p);
                Assert.True(rig.data.record.upgradeCount[1] == rig.data.record.upgradeLimit[1] && rig.data.GetGold() == 1000000, "nothing bought");
                Assert.Equal(LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.MaximumNotice), p.panel.priceLabel.text, "the maximum notice");
                Assert.Equal(GameLiterals.ItemScreens.MithrilIcon, p.panel.currencyIcon.spriteName, "the Mithril sprite at a maximum of 5 or more");
            }
        }

        public static void TwoQuickPulsesNeverPassOneAndAHalf()
        {
            using (var rig = new ShopRig("Pulses"))
            {
                Panel p = Make(rig);
                rig.data.SetGold(1000000);
                Vector3 rest = p.pulse.localScale;
                float largest = 0f;
                Click(p);
                for (int i = 0; i < 14; ++i)
                {
                    rig.stage.Frames(1);
                    largest = Mathf.Max(largest, p.pulse.localScale.x);
                }
                Click(p);
                Assert.Near(rest, p.pulse.localScale, 1e-3f, "the second purchase starts the pulse from the resting scale");
                for (int i = 0; i < 30; ++i)
                {
                    rig.stage.Frames(1);
                    largest = Mathf.Max(largest, p.pulse.localScale.x);
                }
                Assert.True(largest > rest.x * 1.2f && largest <= rest.x * 1.5f + 1e-3f, "swelled, never past 1.5 x: " + largest);
            }
        }
    }
}
