using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The shop's pages: the buy-back order, the offers tab's early price and the offers cooldown
    // on leaving or closing.
    public static class ItemShopScreenTests
    {
        static string Ids(List<SlotEntry> list)
        {
            var ids = new List<string>();
            foreach (SlotEntry e in list)
                ids.Add(e.itemId.ToString());
            return string.Join(" ", ids.ToArray());
        }

        static void FillBuyBack(ItemBag bag)
        {
            for (int i = 1; i <= 20; ++i)
                bag.extraList.Add(new SlotEntry(i, new ItemData()));
        }

        public static void TheBuyBackPageShowsTheFifteenNewestFirst()
        {
            using (var rig = new ShopRig("BuyBack", FillBuyBack))
            {
                rig.screen.SetState(3);
                Assert.Equal("20 19 18 17 16 15 14 13 12 11 10 9 8 7 6", Ids(rig.bag.extraList), "15 newest, newest first");
                Assert.True(rig.screen.buyBackPage.activeSelf && !rig.screen.refreshButtonObject.activeSelf && !rig.screen.mainPage.activeSelf, "its page, no refresh button");
                rig.screen.SetState(3);
                Assert.Equal("20 19 18 17 16 15 14 13 12 11 10 9 8 7 6", Ids(rig.bag.extraList), "page 3 from page 3 changes nothing");
                rig.screen.SetState(0);
                Assert.Equal("6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", Ids(rig.bag.extraList), "back to oldest first");
                Assert.True(rig.screen.refreshButtonObject.activeSelf && rig.screen.mainPage.activeSelf, "the refresh button is back");
                rig.screen.SetState(3);
                rig.screen.RequestClose();
                Object.DestroyImmediate(rig.screen.gameObject);
                Assert.Equal("6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", Ids(rig.bag.extraList), "closing on page 3 puts it back in order");
                Assert.True(ItemShopScreen.Instance == null, "closed");
            }
        }

        // The detail's comparison follows the selection: the weapon in hand for a gun, place 4 for
        // gear, nothing for a potion, for a worn item itself or once nothing is selected.
        public static void TheDetailComparesWithTheWornItemOfTheSelectedItemsPlace()
        {
            SlotEntry inHand = ShopRig.Item(100), helmet = ShopRig.Item(50, 1, false, 2);
            using (var rig = new ShopRig("Compare", bag =>
            {
                bag.places[1] = inHand;
                bag.selectedSlot = 1;
                bag.places[4] = helmet;
                bag.shopLists[0].Add(ShopRig.Item(200));
                bag.shopLists[0].Add(ShopRig.Item(300, 1, false, 2));
                bag.shopLists[0].Add(ShopRig.Item(10, 9, false, ItemBag.kPotionSection));
            }))
            {
                ItemShopCell compare = rig.Cell(-1, 0, rig.screen.detailHolder);
                compare.keepEntry = true;
                rig.panel.compareCell = compare;
                var cases = new[]
                {
                    new { cell = rig.Cell(0, 0), worn = inHand, what = "a gun beside the gun in hand" },
                    new { cell = rig.Cell(0, 1), worn = helmet, what = "gear beside place 4" },
                    new { cell = rig.Cell(0, 2), worn = (SlotEntry)null, what = "a potion beside nothing" },
                    new { cell = (ItemShopCell)null, worn = (SlotEntry)null, what = "no selection, no comparison" },
                };
                foreach (var c in cases)
                {
                    rig.screen.SelectCell(c.cell);
                    Assert.True(compare.Entry == c.worn, c.what);
                }
                ItemShopCell worn = rig.Cell(-1, 1);
                worn.keepEntry = true;
                worn.Entry = inHand;
                rig.screen.SelectCell(worn);
                Assert.True(compare.Entry == null, "the gun in hand is compared with nothing, not with itself");
                rig.screen.SelectCell(rig.Cell(0, 0));
                rig.screen.SetState(0);
                Assert.True(compare.Entry == null, "a page change clears the comparison with the selection");
            }
        }

        public static void TheOffersTabChargesForAnEarlyRefresh()
        {
            using (var rig = new ShopRig("OffersTab"))
            {
                OffersCooldownBadge.OfferPeriod = 1000f;
                rig.world.rewardTimer.Start(300f, false);
                GameApp.Instance.profile.SetValue(22);
                rig.screen.OnButtonClick(rig.screen.offersTab);
                Assert.True(rig.screen.state == 0 && rig.ShownBox() == "9" && GameApp.Instance.profile.GetValue() == 22, "30 % left costs 23: 22 is short");
                rig.box.Hide();
                GameApp.Instance.profile.SetValue(23);
                rig.screen.OnButtonClick(rig.screen.offersTab);
                Assert.True(rig.screen.state == 5 && GameApp.Instance.profile.GetValue() == 0, "23 opens the offers page");
                Assert.True(!rig.world.rewardTimer.counting && rig.bag.shopLists[4].Count > 0, "the cooldown is paused and offers were made");
                Assert.Equal(GameLiterals.ItemScreens.EarlyRefreshMaximum, rig.refresh.cost, "the refresh there costs 75");
                rig.screen.OnButtonClick(rig.screen.shopTab);
                Assert.True(rig.screen.state == 4 && rig.world.rewardTimer.counting && rig.refresh.cost == GameLiterals.ItemScreens.RefreshCost,
                            "leaving starts a new cooldown; the refresh costs 10 again");
                float period = OffersCooldownBadge.OfferPeriod;
                Assert.True(period >= 1200f && period <= 2400f && rig.world.rewardTimer.Duration == period, "a new period of 1200-2400 s");
            }
        }

        public static void ClosingOnTheOffersPageStartsTheCooldown()
        {
            using (var rig = new ShopRig("OffersClose"))
            {
                rig.world.rewardTimer.Start(0f, true);
                rig.stage.Frames(1);
                rig.screen.OnButtonClick(rig.screen.offersTab);
                Assert.True(rig.screen.state == 5 && !rig.world.rewardTimer.counting, "a ready cooldown opens the page free");
                rig.screen.RequestClose();
                Object.DestroyImmediate(rig.screen.gameObject);
                Assert.True(rig.world.rewardTimer.counting && !rig.world.rewardTimer.IsReady(), "closed there: a new cooldown runs");
            }
        }

        public static void TheTabsAndTabButtonsSwitchPages()
        {
            using (var rig = new ShopRig("Tabs"))
            {
                rig.screen.OnButtonClick(rig.screen.mainTab);
                Assert.Equal(0, rig.screen.state, "the main tab on page 0 does nothing");
                GameObject tab = ShopRig.Child(rig.screen.gameObject, "TabTwo");
                tab.AddComponent<ItemShopTabButton>().state = 2;
                tab.SendMessage("OnClick", null);
                Assert.True(rig.screen.state == 2 && rig.screen.pageTwo.activeSelf && rig.screen.cellFrame.activeSelf, "a tab button opens its page");
                rig.screen.SetState(9);
                Assert.True(rig.screen.state == 2 && !rig.screen.pageTwo.activeSelf, "an unknown page hides the old one and keeps the state");
            }
        }

        // A tab takes taps only where its tap leads to another page; a lesson's lock keeps the
        // colliders it set, and its release gives the rule back.
        public static void ATabTakesTapsOnlyWhereItLeadsSomewhere()
        {
            using (var rig = new ShopRig("TabColliders"))
            {
                ItemShopScreen screen = rig.screen;
                GameObject[] tabs = { screen.mainTab, screen.shopTab, screen.offersTab };
                System.Func<string> touchable = () => string.Join("", System.Array.ConvertAll(tabs, t => t.GetComponent<Collider>().enabled ? "1" : "0"));
                // page, the main, shop and offers tabs touchable
                object[][] cases =
                {
                    new object[] { ItemShopScreen.kShopPage, "101" }, new object[] { ItemShopScreen.kOffersPage, "110" },
                    new object[] { 1, "011" }, new object[] { ItemShopScreen.kBuyBackPage, "011" }, new object[] { ItemShopScreen.kMainPage, "011" },
                };
                foreach (object[] c in cases)
                {
                    screen.SetState((int)c[0]);
                    Assert.Equal((string)c[1], touchable(), "page " + c[0]);
                }
                screen.LockAllColliders(true);
                screen.EnableMainTabCollider();
                screen.SetState(ItemShopScreen.kMainPage);
                Assert.Equal("100", touchable(), "under a lesson's lock only the tab it points at");
                screen.SetLockC(true);
                screen.SetLockC(false);
                Assert.Equal("011", touchable(), "the lock let go: the rule again");
            }
        }

        // The tutorial locks the screen before it shows the shop page: that page's cells were made as
        // the screen opened, so the lock finds its first bag cell and leaves it touchable.
        public static void APageFirstShownUnderALockKeepsTheLessonsCellTouchable()
        {
            GameObject cells = null;
            using (var rig = new ShopRig("LockedPage", null, screen =>
            {
                GameObject prefab = ShopRig.Child(screen.gameObject, "CellPrefab");
                prefab.SetActive(false);
                prefab.AddComponent<ItemShopCell>();
                cells = ShopRig.Child(screen.shopPage, "Cells");
                ItemGridBuilder grid = cells.AddComponent<ItemGridBuilder>();
                grid.cellPrefab = prefab;
                grid.source = ItemShopCell.kBackpack;
                screen.shopPage.SetActive(false);
            }))
            {
                ItemShopScreen screen = rig.screen;
                screen.lockTargetE = ShopRig.Child(screen.gameObject, "Sell");
                screen.LockAllColliders(true);
                screen.SetState(ItemShopScreen.kShopPage);
                screen.SetLockD(true);
                rig.stage.Frames(2);
                ItemShopCell[] made = cells.GetComponentsInChildren<ItemShopCell>();
                Assert.True(made.Length > 1 && made[0].index == 0, "the page's cells made: " + made.Length);
                Assert.True(made[0].GetComponent<Collider>().enabled && !made[1].GetComponent<Collider>().enabled,
                            "the first cell touchable, the others locked");
                made[0].gameObject.SendMessage("OnClick", null);
                Assert.True(screen.selectedCell == made[0], "the first cell picked");
            }
        }

        // Where a part of a prefab stands in its root's units, and its rectangle of the given size.
        static Rect Area(Transform part, Vector3 size, Vector3 centre)
        {
            Vector3 at = centre;
            for (Transform t = part; t.parent != null; t = t.parent)
                at += t.localPosition;
            return new Rect(at.x - size.x / 2f, at.y - size.y / 2f, size.x, size.y);
        }

        static Rect ColliderArea(GameObject control)
        {
            var box = (BoxCollider)control.GetComponent(typeof(BoxCollider));
            return Area(control.transform, box.size, box.center);
        }

        static Rect WidgetArea(Transform widget)
        {
            return Area(widget, widget.localScale, Vector3.zero);
        }

        static bool Overlap(Rect a, Rect b)
        {
            return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        }

        // The status bar and the close button draw over the open shop: a tab under them would take
        // taps a player cannot see where to give. The top row stands clear of both, inside the
        // shop's background.
        public static void TheTopRowStandsClearOfTheStatusBarAndTheCloseButton()
        {
            var shopPrefab = (GameObject)Resources.Load(GameLiterals.ItemScreens.ShopPrefab, typeof(GameObject));
            string bar = GameLiterals.LocalizedPrefabs.StatusBar;
            int slash = bar.LastIndexOf('/');
            GameObject barPrefab = ResourceLoader.LoadLocalized(bar.Substring(0, slash), bar.Substring(slash + 1));
            var closePrefab = (GameObject)Resources.Load(GameLiterals.ResourcePaths.CloseAllButton, typeof(GameObject));
            Assert.True(shopPrefab != null && barPrefab != null && closePrefab != null, "the shop, the status bar and the close button");
            var covers = new List<Rect>();
            foreach (string part in new[] { "Content/Back", "Content/ShopButtonFirst", "Content/ShopButtonSecond" })
                covers.Add(WidgetArea(barPrefab.transform.Find(part)));
            covers.Add(WidgetArea(closePrefab.transform.Find("Button")));

            var shop = (ItemShopScreen)shopPrefab.GetComponent(typeof(ItemShopScreen));
            Rect page = WidgetArea(shopPrefab.transform.Find("Background"));
            foreach (GameObject control in new[] { shop.mainTab, shop.shopTab, shop.offersTab, shop.refreshButtonObject })
            {
                Rect at = ColliderArea(control);
                Assert.True(at.xMin >= page.xMin && at.xMax <= page.xMax && at.yMin >= page.yMin && at.yMax <= page.yMax,
                            control.name + " " + at + " inside the shop's background " + page);
                foreach (Rect cover in covers)
                    Assert.True(!Overlap(at, cover), control.name + " " + at + " clear of " + cover);
            }
        }
    }
}
