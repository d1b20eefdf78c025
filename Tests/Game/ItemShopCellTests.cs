using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The shop's cells: binding, buying (paid first), selling and the duplicate question.
    public static class ItemShopCellTests
    {
        public static void AShortListLeavesTheCellEmpty()
        {
            using (var rig = new ShopRig("Short", bag => bag.shopLists[0].Add(ShopRig.Item(100))))
            {
                Assert.True(rig.Cell(0, 0).entry != null && rig.Cell(0, 1).entry == null && rig.Cell(7, 0).entry == null, "index 0 bound, 1 and an empty buy-back not");
            }
        }

        public static void APremiumPurchaseTurnsIntoACoinItemAtItsResalePrice()
        {
            SlotEntry premium = ShopRig.Item(3000, 1, true), supply = ShopRig.Item(400, ItemData.kSupplyKind, true, 0);
            using (var rig = new ShopRig("Premium", bag => { bag.shopLists[4].Add(premium); bag.shopLists[4].Add(supply); }))
            {
                int mithril = premium.data.GetMithrilPrice() + supply.data.GetMithrilPrice();
                GameApp.Instance.profile.SetValue(mithril);
                ItemShopCell cell = rig.Cell(4, 0);
                Assert.True(cell.CanBuy(), "affordable");
                cell.Buy(false);
                Assert.True(!premium.data.marked && premium.data.GetPrice() == 150, "no longer premium; 5 % of 3000");
                Assert.True(rig.bag.slots[0] == premium && rig.bag.shopLists[4][0] == null && cell.entry == null, "into the backpack, out of the list");
                rig.Cell(4, 1).Buy(false);
                Assert.True(supply.data.GetPrice() == 40 && GameApp.Instance.profile.GetValue() == 0, "a supply keeps 10 %; both paid");
            }
        }

        public static void AFullBagDropsTheItemAndStillCharges()
        {
            SlotEntry item = ShopRig.Item(500);
            using (var rig = new ShopRig("Full", bag => { bag.shopLists[0].Add(item); for (int i = 0; i < ItemBag.slotCount; ++i) bag.slots[i] = ShopRig.Item(1); }))
            {
                rig.data.SetGold(500);
                rig.Cell(0, 0).Buy(rig.bag.AllSlotsFilled());
                Assert.Equal(0, rig.data.GetGold(), "charged");
                Assert.Equal("30", rig.ShownBox(), "the bag-full notice");
                Assert.True(!rig.bag.slots.Contains(item) && rig.bag.shopLists[0][0] == null, "not in the bag, gone from the shop");
            }
        }

        public static void ARefusedPaymentChangesNothing()
        {
            SlotEntry item = ShopRig.Item(800);
            using (var rig = new ShopRig("Refused", bag => bag.shopLists[0].Add(item)))
            {
                rig.data.SetGold(799);
                ItemShopCell cell = rig.Cell(0, 0);
                Assert.True(!cell.CanBuy() && rig.ShownBox() == "99", "the check refuses with box 99");
                rig.box.Hide();
                cell.Buy(false);
                Assert.True(rig.data.GetGold() == 799 && item.data.GetPrice() == 800 && rig.bag.shopLists[0][0] == item && rig.bag.slots[0] == null,
                            "a direct buy that cannot pay keeps everything");
                Assert.Equal("99", rig.ShownBox(), "and shows the not-enough box");
                Assert.Equal(0, rig.data.statList.counters[1], "no statistics counted");
            }
        }

        public static void TheDiscountedOfferResellsAtItsFullPriceEvenAtAHundredPercent()
        {
            SlotEntry offer = ShopRig.Item(800), free = ShopRig.Item(800);
            using (var rig = new ShopRig("Discount", bag => { bag.offerEntry = offer; bag.offerDiscount = 20; }))
            {
                rig.data.SetGold(800);
                rig.Cell(ItemShopCell.kDiscountOffer, 0).Buy(false);
                Assert.True(rig.bag.offerEntry == null && offer.data.GetPrice() == 50, "resale 40 of 800, undiscounted from 20 % off");
                rig.bag.offerEntry = free;
                rig.bag.offerDiscount = 100;
                rig.data.SetGold(800);
                rig.Cell(ItemShopCell.kDiscountOffer, 0).Buy(false);
                Assert.Equal(40 * 100, free.data.GetPrice(), "100 % reads as 99 %: 40 x 100, no division by zero");
            }
        }

        public static void SellingGoesToTheBuyBackAndTheOnlyWeaponStays()
        {
            SlotEntry worn = ShopRig.Item(300), carried = ShopRig.Item(90);
            using (var rig = new ShopRig("Sell", bag => { bag.Wear(0, worn); bag.slots[2] = carried; }))
            {
                rig.data.SetGold(0);
                rig.Cell(ItemShopCell.kBackpack, 2).Sell();
                Assert.True(rig.bag.slots[2] == null && rig.bag.extraList[0] == carried && rig.data.GetGold() == 90, "sold from the backpack");
                ItemShopCell wornCell = rig.Cell(0, 1);
                wornCell.entry = worn;
                wornCell.Sell();
                Assert.True(rig.bag.places[0] == worn && rig.data.GetGold() == 90, "the hero holds no other weapon: refused");
                Assert.True(rig.bag.extraList.Count == 1, "nothing more bought back");
            }
        }

        // A selected cell of the main page or the armoury shows the merchant's item: Sell leaves the
        // places its source number would name, the balance and the list as they were.
        public static void AMerchantsItemIsNotSold()
        {
            SlotEntry worn = ShopRig.Item(300), spare = ShopRig.Item(300), armour = ShopRig.Item(200);
            SlotEntry offered = ShopRig.Item(500), armoury = ShopRig.Item(400);
            using (var rig = new ShopRig("SellMerchants", bag => {
                bag.Wear(0, worn); bag.Wear(1, spare); bag.Wear(5, armour);
                bag.shopLists[0].Add(ShopRig.Item(1)); bag.shopLists[0].Add(offered); bag.shopLists[ItemBag.kArmourySection].Add(armoury); }))
            {
                rig.data.SetGold(0);
                rig.Cell(0, 1).Sell();
                rig.Cell(ItemBag.kArmourySection, 0).Sell();
                Assert.True(rig.bag.places[0] == worn && rig.bag.places[5] == armour && rig.bag.occupied[0] && rig.bag.occupied[5], "the worn places kept");
                Assert.True(rig.data.GetGold() == 0 && rig.bag.extraList.Count == 0, "nothing credited or bought back");
                Assert.True(rig.bag.shopLists[0][1] == offered && rig.bag.shopLists[ItemBag.kArmourySection][0] == armoury, "the merchant keeps his items");
            }
        }

        static SlotEntry Gun(int weaponType, string code)
        {
            var item = new ItemData { bagSection = 1, kind = weaponType, subKind = weaponType, modelName = code };
            foreach (float v in new[] { 10f, 70f, 0.1f, 2f, 30f })
                item.stats.Add(new ItemStat(item.stats.Count, v));
            item.SetPrice(200);
            return new SlotEntry(1, item);
        }

        // A worn gun sold leaves her hand at once; the next worn one comes into it.
        public static void SellingTheWornGunInHandTakesItOutOfTheHand()
        {
            SlotEntry revolver = Gun(4, "RV01"), smg = Gun(1, "SM01");
            SceneObjects.Run(() =>
            {
                using (var rig = new ShopRig("SellWorn", bag => { bag.Wear(0, revolver); bag.Wear(1, smg); bag.selectedSlot = 0; }))
                using (var range = new WeaponRange())
                {
                    LocalHero hero = range.hero;
                    hero.data = rig.data;
                    hero.BuildLoadout();
                    Assert.True(hero.currentWeapon is Revolver, "the revolver of place 0 in hand: " + hero.HeldModel);
                    ItemShopCell cell = rig.Cell(0, 1);
                    cell.entry = revolver;
                    cell.Sell();
                    Assert.True(rig.bag.places[0] == null && rig.bag.extraList.Contains(revolver), "sold into the buy-back list");
                    Assert.True(hero.currentWeapon is SMG && hero.HeldModel == Weapon.GetModelCode(1, 1) && hero.currentWeapon.Model != null,
                                "the SMG in hand, not the sold revolver: " + hero.HeldModel);
                }
            });
        }

        public static void ADuplicateChipAsksFirst()
        {
            SlotEntry owned = ShopRig.Item(10, ItemData.kChipKind, false, 4), offered = ShopRig.Item(10, ItemData.kChipKind, false, 4);
            owned.data.prefixIds.Add(207);
            offered.data.prefixIds.Add(307);
            using (var rig = new ShopRig("Duplicate", bag => { bag.slots[0] = owned; bag.shopLists[0].Add(offered); }))
            {
                rig.data.SetGold(10);
                ItemShopCell cell = rig.Cell(0, 0);
                Assert.True(!cell.CanBuy() && rig.ShownBox() == "32", "the same base id: asked");
                cell.OnMessageBoxButton(rig.box.Current, 0);
                Assert.True(rig.bag.slots[1] == offered && rig.data.GetGold() == 0, "yes buys it");
            }
        }

        static string Frame(int quality)
        {
            return new ItemData { quality = quality }.GetQualityFrame();
        }

        // The cell redraws on a change made in place to its item, down to losing its atlas.
        public static void TheCellRedrawsWhatChangesInItsItem()
        {
            SlotEntry item = ShopRig.Item(100);
            using (var rig = new ShopRig("Redraw", bag => bag.shopLists[0].Add(item)))
            {
                var atlasObject = new GameObject("CellAtlas");
                rig.stage.Keep(atlasObject);
                UiAtlas atlas = atlasObject.AddComponent<UiAtlas>();
                var sprites = new System.Collections.Generic.List<UiAtlas.Sprite>();
                foreach (string name in new[] { "a", "b", Frame(2), Frame(3) })
                    sprites.Add(new UiAtlas.Sprite { name = name, outer = new Rect(0, 0, 8, 8), inner = new Rect(2, 2, 4, 4) });
                atlas.spriteList = sprites;
                item.data.iconAtlas = atlas;
                item.data.spriteName = "a";
                item.data.quality = 2;
                ItemShopCell cell = rig.Cell(0, 0);
                cell.itemSprite = ShopRig.Child(cell.gameObject, "Icon").AddComponent<UiSprite>();
                cell.gradeSprite = ShopRig.Child(cell.gameObject, "Frame").AddComponent<UiSprite>();
                cell.Refresh();
                Assert.True(cell.itemSprite.spriteName == "a" && cell.gradeSprite.spriteName == Frame(2), "drawn");
                item.data.spriteName = "b";
                item.data.quality = 3;
                cell.Refresh();
                Assert.True(cell.itemSprite.spriteName == "b" && cell.gradeSprite.spriteName == Frame(3), "redrawn in place");
                item.data.iconAtlas = null;
                cell.Refresh();
                Assert.True(!cell.itemSprite.gameObject.activeSelf && !cell.gradeSprite.gameObject.activeSelf, "an item without atlas hides both");
            }
        }
    }
}
