using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The item screen scenarios' common start: the input's "Aria" started in Area1, and the widget
    // atlas whose sprites stand in for item icons.
    static class ItemScreenSteps
    {
        public static IEnumerator InArea1(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && GameApp.Instance.levelContext != null, 5, "Area1");
        }

        public static UiAtlas WidgetAtlas()
        {
            var atlasObject = Resources.Load(GameLiterals.ResourcePaths.GameAtlas, typeof(GameObject)) as GameObject;
            return atlasObject != null ? atlasObject.GetComponent<UiAtlas>() : null;
        }
    }

    // The equipment screen through EquipByDrag.input in Area1: "Bag" opens it; the backpack's weapon
    // is dragged onto place 5 (photographed on the finger), a backpack gun onto place 0, which the
    // hand takes at once, the gear of places 0 and 1 swapped (the hand keeps its gun), a chip
    // dropped on place 0 refused with its box and put back, place 3 unlocked for 15000; the screen
    // is left and the character read back from its save holds all of it.
    [Scenario("EquipByDrag")]
    public sealed class EquipByDragScenario : Scenario
    {
        // The icons' sprites of the widget atlas and their colours: a violet weapon (nothing of
        // Area1 has its colour), red and green gear, a yellow chip.
        const string kWeaponIcon = "portrait_mage";
        static readonly Color WeaponColour = new Color(0x4a / 255f, 0x4a / 255f, 0xb0 / 255f);

        static SlotEntry Item(UiAtlas atlas, int section, int kind, string sprite, int id)
        {
            var data = new ItemData { bagSection = section, kind = kind, level = 1, quality = 2, iconAtlas = atlas, spriteName = sprite };
            if (section == 4)
                data.prefixIds.Add(7);
            return new SlotEntry(id, data);
        }

        // A gun of places 0-3 whose held model the content has.
        static SlotEntry Gun(UiAtlas atlas, int kind, string sprite, int id)
        {
            SlotEntry gun = Item(atlas, 1, kind, sprite, id);
            gun.data.subKind = kind;
            gun.data.modelName = DropGenerator.GetDropKindName(kind, 1);
            return gun;
        }

        static string HeldModel(int kind)
        {
            return Weapon.GetModelCode(kind, 1);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ItemScreenSteps.InArea1(driver);
            UiAtlas atlas = ItemScreenSteps.WidgetAtlas();
            driver.Check(atlas != null, "the widget atlas for the icons");
            ItemBag bag = app.playerData.itemBag;
            SlotEntry gearA = Gun(atlas, 1, "portrait_warrior", 11), gearB = Gun(atlas, 2, "portrait_ranger", 12);
            SlotEntry weapon = Item(atlas, 3, 3, kWeaponIcon, 13), chip = Item(atlas, 4, ItemData.kChipKind, "quest_main", 14);
            SlotEntry revolver = Gun(atlas, 4, "quest_side", 15);
            bag.Wear(0, gearA);
            bag.Wear(1, gearB);
            bag.slots[0] = weapon;
            bag.slots[1] = chip;
            bag.slots[2] = revolver;
            app.playerData.SetGold(15000);
            FlowLog.Write("equipment: ready at frame " + Time.frameCount);

            yield return driver.WaitFor(() => EquipmentScreen.current != null, 20, "\"Bag\" opens the equipment screen");
            EquipmentScreen screen = EquipmentScreen.current;
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null, "the hero in Area1");
            FlowLog.Write("equipment: open at frame " + Time.frameCount);
            yield return driver.WaitFor(() => ItemSlot.held != null, 10, "the drag takes the backpack's weapon");
            driver.Check(ItemSlot.held.data == weapon.data && screen.backpackGrid.GetItem(0) == null, "the weapon rides the cursor");
            driver.Check(bag.slots[0] == ItemSlot.held, "and the bag keeps it at its slot meanwhile");
            ScreenshotCheck drag = driver.Shot("Equip-drag.png");
            yield return drag;
            Vector2 finger = Input.touchCount > 0 ? Input.GetTouch(0).position : (Vector2)Input.mousePosition;
            // The cursor rides a tenth of the screen above the finger: its icon's lower edge is at the
            // finger, and the 24 pixels above the finger are the icon's (the check's rectangles count
            // from the bottom, as touches do).
            var near = new Rect(finger.x - 24f, finger.y, 48f, 24f);
            driver.Check(drag.Share(near, WeaponColour, 24) > 0.3f, "the weapon's icon colour at the finger " + finger + ": " + drag.MeanColour(near));
            yield return driver.WaitFor(() => ItemSlot.held == null, 10, "the weapon dropped");
            driver.Check(screen.Place(5).entry != null && screen.Place(5).entry.data == weapon.data && bag.places[5] != null && bag.occupied[5],
                         "the weapon is on place 5 and in the bag");
            FlowLog.Write("equipment: weapon on place 5");
            // Place 5 is the loadout's armour: remade, the hand holds place 0's gun as before.
            driver.Check(hero.HeldModel == HeldModel(1), "place 0's gun in hand: " + hero.HeldModel);

            yield return driver.WaitFor(() => screen.Place(0).entry != null && screen.Place(0).entry.data == revolver.data, 10, "the revolver on place 0");
            string changed = "equipment: holding " + HeldModel(4) + " (was " + HeldModel(1) + ")";
            driver.Check(FlowLog.Contains(changed) && hero.HeldModel == HeldModel(4) && hero.currentWeapon.Model != null,
                         "the hand takes it at once: " + hero.HeldModel);
            driver.Check(screen.backpackGrid.GetItem(2).data == gearA.data && bag.slots[2].data == gearA.data, "place 0's gun goes to its slot");

            yield return driver.WaitFor(() => screen.Place(0).entry != null && screen.Place(0).entry.data == gearB.data, 10, "places 0 and 1 swap");
            driver.Check(screen.Place(1).entry.data == revolver.data && bag.places[0].data == gearB.data, "the bag follows the swap");
            driver.Check(hero.HeldModel == HeldModel(4), "the hand keeps the revolver on its new place: " + hero.HeldModel);
            FlowLog.Write("equipment: gear swapped");

            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.Current != null && MessageBox.Instance.Current.gameObject.activeSelf,
                                        10, "the chip's refusal box");
            driver.Check(screen.Place(0).entry.data == gearB.data && screen.backpackGrid.GetItem(1) == chip, "the chip is back in its slot");
            yield return driver.WaitFor(() => MessageBox.Instance.Current == null || !MessageBox.Instance.Current.gameObject.activeSelf, 10, "the box closed");
            FlowLog.Write("equipment: chip refused");

            yield return driver.WaitFor(() => bag.unlocked[1], 10, "place 3 unlocked");
            driver.Check(app.playerData.GetGold() == 0 && screen.place3.active, "for 15000");
            FlowLog.Write("equipment: place 3 unlocked");
            ScreenshotCheck done = driver.Shot("Equip-done.png");
            yield return done;
            Rect place5 = done.ScreenRect(screen.place5.icon);
            driver.Check(done.Share(place5, WeaponColour, 24) > 0.2f, "place 5 shows the weapon's icon: " + done.MeanColour(place5));
            Rect slot0 = done.ScreenRect(screen.backpackGrid.GetComponentsInChildren<BackpackSlot>()[0].frame);
            driver.Check(done.Share(slot0, WeaponColour, 24) < 0.02f, "backpack slot 0 shows only its frame");

            yield return driver.WaitFor(() => EquipmentScreen.current == null, 10, "the screen left");
            FlowLog.Write("equipment: left");
            // The character as the next start reads it.
            driver.Check(app.LoadCharacter(app.playerData.record.name), "the save reads back");
            ItemBag saved = app.playerData.itemBag;
            driver.Check(saved.places[5] != null && saved.places[5].data.bagSection == 3 && saved.places[5].data.kind == 3, "the save has the weapon on place 5");
            driver.Check(saved.places[0] != null && saved.places[0].data.kind == 2 && saved.places[1].data.kind == 4 && saved.unlocked[1] && app.playerData.GetGold() == 0,
                         "and the swap, the unlock and the spent balance");
            driver.Check(saved.slots[1] != null && saved.slots[0] == null && saved.slots[2] != null && saved.slots[2].data.kind == 1,
                         "the chip in slot 1, slot 0 free, place 0's first gun in slot 2");
        }
    }

    // The item shop through ItemShop.input in Area1: "Shop" opens it on its main page of 16 + 9
    // cells; a cell is bought (photographed with its details), sold from the backpack page and
    // found first on the buy-back page; a stock bundle and a capacity step are bought on the
    // second page; on the offers page an offer the hero cannot pay shows its box.
    [Scenario("ItemShop")]
    public sealed class ItemShopScenario : Scenario
    {
        static readonly Color[] QualityColours = {
            new Color(0x29 / 255f, 0xed / 255f, 0x73 / 255f), new Color(0x29 / 255f, 0xb8 / 255f, 0xed / 255f),
            new Color(0xc7 / 255f, 0x29 / 255f, 0xed / 255f), new Color(0xe8 / 255f, 0x78 / 255f, 0x29 / 255f),
        };

        static SlotEntry Item(UiAtlas atlas, int n, int price)
        {
            var data = new ItemData { bagSection = 1, kind = 1 + n % 4, level = 1, quality = 2 + n % 4, iconAtlas = atlas, spriteName = "portrait_mage" };
            data.SetPrice(price);
            return new SlotEntry(0, data);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ItemScreenSteps.InArea1(driver);
            UiAtlas atlas = ItemScreenSteps.WidgetAtlas();
            PlayerData data = app.playerData;
            ItemBag bag = data.itemBag;
            bag.ClearShop();
            for (int i = 0; i < 16; ++i)
                bag.shopLists[0].Add(Item(atlas, i, 100 + i));
            for (int i = 0; i < 9; ++i)
                bag.shopLists[3].Add(Item(atlas, i, 50));
            for (int i = 0; i < bag.slots.Count; ++i)
                bag.slots[i] = null;
            data.SetGold(5000);
            data.record.capacity[0] = 100;
            data.record.stock[0] = 0;

            yield return driver.WaitFor(() => ItemShopScreen.Instance != null, 20, "\"Shop\" opens the item shop");
            ItemShopScreen shop = ItemShopScreen.Instance;
            FlowLog.Write("shop: open at frame " + Time.frameCount);
            yield return null;
            ItemShopCell[] cells = shop.mainPage.GetComponentsInChildren<ItemShopCell>();
            int shown = 0;
            foreach (ItemShopCell cell in cells)
                if (cell.source == 0 && cell.itemSprite.gameObject.activeSelf && cell.itemSprite.spriteName == "portrait_mage")
                    ++shown;
            driver.Check(cells.Length == 25 && shown == 16, "25 cells, the 16 of the first list with icons: " + cells.Length + ", " + shown);

            ItemShopCell first = null;
            foreach (ItemShopCell cell in cells)
                if (cell.source == 0 && cell.index == 0)
                    first = cell;
            SlotEntry bought = first.entry;
            yield return driver.WaitFor(() => shop.selectedCell == first, 10, "the first cell selected");
            ItemInfoPanel panel = shop.detailHolder.GetComponent<ItemInfoPanel>();
            yield return null;
            ScreenshotCheck shot = driver.Shot("ItemShop.png");
            yield return shot;
            int framed = 0;
            foreach (ItemShopCell cell in cells)
                if (cell.source == 0 && cell.entry != null && shot.Share(shot.ScreenRect(cell.gradeSprite), QualityColours[cell.entry.data.quality - 2], 24) > 0.05f)
                    ++framed;
            driver.Check(framed >= 8, "at least 8 cells in their quality frame's colour: " + framed);
            driver.Check(shot.GlyphShare(panel.nameLabel) > 0.02f, "the detail panel's name has glyphs: " + shot.GlyphShare(panel.nameLabel));

            yield return driver.WaitFor(() => bag.slots.Contains(bought), 10, "the cell bought");
            driver.Check(data.GetGold() == 5000 - 100 && bag.shopLists[0][0] == null, "the balance fell by its price: " + data.GetGold());
            FlowLog.Write("shop: bought for 100");
            int afterBuy = data.GetGold();
            yield return driver.WaitFor(() => bag.extraList.Contains(bought), 10, "the item sold");
            driver.Check(data.GetGold() == afterBuy + bought.data.GetPrice() && !bag.slots.Contains(bought), "the balance rose by its resale price");
            FlowLog.Write("shop: sold for " + bought.data.GetPrice());
            yield return driver.WaitFor(() => shop.state == 3, 10, "the buy-back page");
            driver.Check(bag.extraList[0] == bought, "the sold item is first on the buy-back page");

            yield return driver.WaitFor(() => shop.state == 4, 10, "the second shop page");
            int bundle = data.record.packSize[0];
            yield return driver.WaitFor(() => data.record.stock[0] > 0, 10, "a stock bundle bought");
            driver.Check(data.record.stock[0] == bundle, "one bundle of kind 1: " + data.record.stock[0]);
            yield return driver.WaitFor(() => data.record.upgradeCount[0] == 1, 10, "a capacity step bought");
            driver.Check(data.record.capacity[0] == 100 + bundle, "the capacity grew by a bundle");
            FlowLog.Write("shop: stock and capacity bought");

            yield return driver.WaitFor(() => shop.state == ItemShopScreen.kOffersPage, 10, "the offers page");
            data.SetGold(0);
            app.profile.SetValue(0);
            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.Current != null && MessageBox.Instance.Current.gameObject.activeSelf,
                                        10, "an offer the hero cannot pay shows its box");
            driver.Check(bag.slots.TrueForAll(e => e == null), "nothing bought");
            FlowLog.Write("shop: offer refused, box " + (int)MessageBox.Instance.Current.MessageId);
        }
    }
}
