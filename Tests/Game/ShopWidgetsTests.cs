using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The shop's small widgets: the refresh button and its answers, the sell button, the cell
    // grid, the offer slot views and the restock clock.
    public static class ShopWidgetsTests
    {
        public static void ARefreshRegeneratesOffersOnTheirPageAndRestocksElsewhere()
        {
            using (var rig = new ShopRig("Refresh"))
            {
                GameApp.Instance.profile.SetValue(5);
                rig.refresh.TryRefresh();
                Assert.True(rig.ShownBox() == "9" && GameApp.Instance.profile.GetValue() == 5, "10 is not paid with 5: box 9");
                rig.box.Hide();
                GameApp.Instance.profile.SetValue(10);
                rig.world.dropTimer.Start(5f, false);
                rig.refresh.TryRefresh();
                Assert.True(GameApp.Instance.profile.GetValue() == 0 && rig.bag.shopLists[0].Count == 16 && rig.bag.shopLists[3].Count == 9, "paid: the shop is restocked");
                Assert.Near(600f, rig.world.dropTimer.GetRemaining(), 0.5f, "and the restock clock starts at 600 s");

                GameApp.Instance.profile.SetValue(100);
                rig.screen.SetState(ItemShopScreen.kOffersPage);
                SlotEntry first = rig.bag.shopLists[4][0];
                rig.refresh.TryRefresh();
                Assert.True(GameApp.Instance.profile.GetValue() == 25 && rig.bag.shopLists[4].Count == 16 && rig.bag.shopLists[4][0] != first, "75 for new offers");
                Assert.True(!rig.world.rewardTimer.counting, "the offers cooldown stays paused");
            }
        }

        // A tap on the restock asks first when the balance covers it, and the question's yes pays;
        // a short balance is told at once; the offers page's new offers are bought by the tap.
        public static void ATapOnTheRestockAsksBeforeItSpends()
        {
            using (var rig = new ShopRig("RestockAsk"))
            {
                PlayerProfile profile = GameApp.Instance.profile;
                var cases = new[] { new { Balance = 10, Box = "26" }, new { Balance = 5, Box = "9" } };
                foreach (var c in cases)
                {
                    profile.SetValue(c.Balance);
                    rig.refresh.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                    Assert.True(rig.ShownBox() == c.Box && profile.GetValue() == c.Balance, c.Balance + " Mithril: box " + c.Box + ", nothing spent");
                    rig.box.Hide();
                }
                profile.SetValue(10);
                rig.refresh.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                rig.refresh.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(profile.GetValue() == 0 && rig.bag.shopLists[0].Count == 16 && rig.ShownBox() == "none", "the yes pays and restocks");

                profile.SetValue(100);
                rig.screen.SetState(ItemShopScreen.kOffersPage);
                rig.refresh.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                Assert.True(profile.GetValue() == 25 && rig.ShownBox() == "none", "the offers page's tap buys new offers");
            }
        }

        public static void DecliningBox26UnderTutorialLockBKeepsIt()
        {
            using (var rig = new ShopRig("Box26"))
            {
                rig.screen.SetLockB(true);
                rig.box.Show(rig.refresh, "restock?", 2, MessageId.Message26);
                rig.refresh.OnMessageBoxButton(rig.box.Current, 1);
                Assert.Equal("26", rig.ShownBox(), "lock B on: the box stays");
                Assert.True(rig.refresh.GetComponent<Collider>().enabled && !rig.screen.mainTab.GetComponent<Collider>().enabled, "only the refresh button takes touches");
                rig.screen.SetLockB(false);
                rig.refresh.OnMessageBoxButton(rig.box.Current, 1);
                Assert.Equal("none", rig.ShownBox(), "without it a decline hides the box");
            }
        }

        public static void SellAndBuyNeedASelectedCellWithAnItemAndSaySo()
        {
            SlotEntry item = ShopRig.Item(30);
            using (var rig = new ShopRig("SellButton", bag => bag.slots[0] = item))
            {
                rig.data.SetGold(0);
                UiLabel empty = ShopRig.Child(rig.screen.detailHolder, "Empty").AddComponent<UiLabel>();
                empty.text = "-";
                rig.panel.emptyMark = empty.gameObject;
                GameObject sell = ShopRig.Child(rig.screen.gameObject, "Sell");
                sell.AddComponent<SellButton>();
                GameObject buy = ShopRig.Child(rig.screen.gameObject, "Buy");
                buy.AddComponent<ShopBuyButton>();
                sell.SendMessage("OnClick", null);
                Assert.True(rig.bag.slots[0] == item && rig.data.GetGold() == 0, "no selection: nothing sold");
                string toSell = empty.text;
                buy.SendMessage("OnClick", null);
                Assert.True(toSell == LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.ChooseToSell)
                            && empty.text == LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.ChooseToBuy),
                            "no selection: the detail panel says to pick an item, to sell and then to buy: " + toSell + ", " + empty.text);
                rig.Cell(ItemShopCell.kBackpack, 0).OnTapped();
                sell.SendMessage("OnClick", null);
                Assert.True(rig.bag.slots[0] == null && rig.data.GetGold() == 30 && rig.bag.extraList[0] == item, "sold");
            }
        }

        public static void TheGridBuildsItsCellsWithTheirIndexesAndDrawsThem()
        {
            using (var rig = new ShopRig("Grid", bag => { for (int i = 0; i < 9; ++i) bag.shopLists[3].Add(ShopRig.Item(5 + i)); }))
            {
                GameObject root = rig.screen.mainPage;
                GameObject prefab = ShopRig.Child(root, "CellPrefab");
                prefab.SetActive(false);
                ItemShopCell template = prefab.AddComponent<ItemShopCell>();
                template.itemSprite = ShopRig.Child(prefab, "Icon").AddComponent<UiSprite>();
                GameObject background = ShopRig.Child(root, "Background");
                GameObject gridObject = ShopRig.Child(root, "Cells");
                ItemGridBuilder grid = gridObject.AddComponent<ItemGridBuilder>();
                grid.cellPrefab = prefab;
                grid.background = background.transform;
                grid.source = 3;
                rig.stage.Frames(1);
                ItemShopCell[] cells = gridObject.GetComponentsInChildren<ItemShopCell>();
                Assert.Equal(8, cells.Length, "count 8 of 4 x 4");
                Assert.Equal("3 7", cells[7].source + " " + cells[7].index, "the source and the running index");
                Assert.True(cells[7].entry == rig.bag.shopLists[3][7], "bound as built");
                Assert.Near(new Vector3(532f, 276f, 0f), background.transform.localScale, 1e-3f, "the background spans them");
                var atlas = ShopRig.Child(root, "Atlas").AddComponent<UiAtlas>();
                rig.bag.shopLists[3][2].data.iconAtlas = atlas;
                rig.bag.shopLists[3][2].data.spriteName = "gun";
                rig.stage.Frames(1);
                Assert.True(cells[2].itemSprite.gameObject.activeSelf && cells[2].itemSprite.spriteName == "gun" && !cells[3].itemSprite.gameObject.activeSelf,
                            "the grid draws its cells");
                cells[5].gameObject.SendMessage("OnClick", null);
                Assert.True(rig.screen.selectedCell == cells[5], "a built cell takes its click");
                grid.Rebuild();
                rig.stage.Frames(1);
                Assert.Equal(8, gridObject.GetComponentsInChildren<ItemShopCell>().Length, "a rebuild replaces, not adds");
            }
        }

        public static void TheDiscountBadgeReadsThePercentWithinRange()
        {
            using (var rig = new ShopRig("Offer", bag => { bag.offerEntry = ShopRig.Item(10); bag.offerDiscount = 100; }))
            {
                GameObject view = ShopRig.Child(rig.screen.offersPage, "DiscountView");
                view.SetActive(false);
                SpecialOfferSlotView slot = view.AddComponent<SpecialOfferSlotView>();
                slot.discounted = true;
                slot.filledObject = ShopRig.Child(view, "Filled");
                slot.filledObject.SetActive(false);
                slot.emptyObject = ShopRig.Child(view, "Empty");
                slot.emptyObject.AddComponent<UiLabel>();
                slot.discountBadge = ShopRig.Child(view, "Badge");
                slot.discountBadge.SetActive(false);
                UiLabel percent = ShopRig.Child(slot.discountBadge, "Label").AddComponent<UiLabel>();
                view.SetActive(true);
                rig.stage.Frames(1);
                Assert.True(slot.filledObject.activeSelf && !slot.emptyObject.activeSelf, "filled");
                Assert.Equal("99" + GameLiterals.ItemScreens.Percent, percent.text, "100 % reads as 99 %");
                rig.bag.offerDiscount = 20;
                rig.stage.Frames(1);
                Assert.Equal("20" + GameLiterals.ItemScreens.Percent, percent.text, "offers dealt anew under a shown badge show their own percent");
                rig.bag.offerEntry = null;
                rig.stage.Frames(1);
                Assert.True(!slot.filledObject.activeSelf && !slot.discountBadge.activeSelf && slot.emptyObject.activeSelf, "empty");
            }
        }

        // The offers page deals its two special offers with its list: the discounted one a coin
        // item at its cut, which a restock leaves while it empties the plain one.
        public static void TheOffersPageDealsBothSpecialOffers()
        {
            using (var rig = new ShopRig("Deal"))
            {
                rig.screen.SetState(ItemShopScreen.kOffersPage);
                SlotEntry plain = rig.bag.bonusEntry, cut = rig.bag.offerEntry;
                Assert.True(plain != null && cut != null && plain != cut, "both offers dealt");
                Assert.True(rig.bag.offerDiscount >= GameLiterals.ItemScreens.OfferDiscountLeast && rig.bag.offerDiscount <= GameLiterals.ItemScreens.OfferDiscountMost,
                            "a cut of " + rig.bag.offerDiscount + " %");
                Assert.True(!cut.data.marked && cut.data.discount == 0, "the discounted offer is paid in coin");
                Assert.True(!rig.bag.shopLists[4].Contains(plain) && !rig.bag.shopLists[4].Contains(cut), "neither is one of the list's");
                rig.screen.SetState(ItemShopScreen.kMainPage);
                rig.screen.SetState(ItemShopScreen.kOffersPage);
                Assert.True(rig.bag.bonusEntry != plain && rig.bag.offerEntry != cut, "dealt anew with the offers");
                rig.bag.ClearShop();
                Assert.True(rig.bag.bonusEntry == null && rig.bag.offerEntry != null, "a restock empties the plain offer only");
            }
        }

        public static void TheRestockClockShowsZeroWithoutItsTimer()
        {
            using (var rig = new ShopRig("Clock"))
            {
                CooldownLabel clock = ShopRig.Child(rig.screen.gameObject, "Clock").AddComponent<CooldownLabel>();
                clock.label = clock.gameObject.AddComponent<UiLabel>();
                clock.useTimer = false;
                rig.stage.Frames(1);
                Assert.Equal("00:00", clock.label.text, "no timer: both numbers with the leading literal");
                clock.useTimer = true;
                rig.world.dropTimer.Start(125.5f, false);
                rig.stage.Frames(1);
                Assert.Equal("02:05", clock.label.text, "the restock's remaining time");
            }
        }
    }
}
