using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The offers tab's badge over the offers cooldown, and the shop's buy button.
    public static class OffersBadgeTests
    {
        public static void TheBadgeFollowsTheCooldownOffTheOffersPage()
        {
            using (var rig = new ShopRig("Badge"))
            {
                GameObject tab = ShopRig.Child(rig.screen.gameObject, "BadgeTab");
                tab.SetActive(false);
                OffersCooldownBadge badge = tab.AddComponent<OffersCooldownBadge>();
                badge.progressFill = tab.AddComponent<UiSprite>();
                badge.badge = ShopRig.Child(tab, "Badge");
                badge.badge.SetActive(false);
                badge.priceLabel = ShopRig.Child(badge.badge, "Price").AddComponent<UiLabel>();
                badge.readyTween = ShopRig.Child(tab, "Ready").AddComponent<TweenPlayer>();
                OffersCooldownBadge.OfferPeriod = 20f;
                rig.world.rewardTimer.Start(10f, false);
                tab.SetActive(true);
                rig.stage.Frames(1);
                Assert.True(badge.badge.activeSelf && badge.waiting, "on the main page the badge shows");
                Assert.Near(0.5f, badge.progressFill.fillAmount, 0.02f, "about half the period left: half filled");
                Assert.Equal(OffersCooldownBadge.EarlyRefreshPrice().ToString(), badge.priceLabel.text, "the early price");
                Assert.True(badge.priceLabel.text == "38" || badge.priceLabel.text == "37", "ceil(75 x ~0.5)");

                rig.screen.SetState(ItemShopScreen.kOffersPage);
                rig.world.rewardTimer.Resume();
                rig.stage.Frames(1);
                Assert.True(!badge.badge.activeSelf && badge.progressFill.fillAmount == 0f, "on the offers page: hidden, no fill");
                // The game is paused under the shop; the world state's update moves the cooldown on
                // real time. Here it simply ends.
                rig.world.rewardTimer.Start(0f, true);
                rig.stage.Frames(1);
                Assert.True(!badge.waiting && !badge.badge.activeSelf, "the cooldown ended: ready, hidden");
                rig.stage.Frames(3);
                Assert.True(!badge.waiting, "the ready state holds while the cooldown stays ready");
                rig.world.rewardTimer.Start(30f, false);
                rig.stage.Frames(1);
                Assert.True(badge.waiting, "a new cooldown is shown again");
            }
        }

        public static void TheBuyButtonBuysOnlyASelectedAffordableCell()
        {
            SlotEntry item = ShopRig.Item(70);
            using (var rig = new ShopRig("BuyButton", bag => bag.shopLists[0].Add(item)))
            {
                ShopBuyButton buy = ShopRig.Child(rig.screen.gameObject, "Buy").AddComponent<ShopBuyButton>();
                rig.data.SetGold(70);
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.GetGold() == 70 && rig.bag.shopLists[0][0] == item, "no cell selected: nothing");
                ItemShopCell cell = rig.Cell(0, 0);
                cell.OnTapped();
                Assert.True(rig.screen.selectedCell == cell && rig.panel.item == item.data, "tapped: selected and shown");
                buy.gameObject.SendMessage("OnClick", null);
                Assert.True(rig.data.GetGold() == 0 && rig.bag.slots[0] == item && rig.screen.selectedCell == null, "bought; the selection is cleared");
            }
        }
    }
}
