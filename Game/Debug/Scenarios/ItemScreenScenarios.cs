using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The item screen scenarios' common start: the input's "Aria" started in Area1; and the items'
    // atlas, whose sprites an item names by its model name as a pickup leaves it.
    static class ItemScreenSteps
    {
        public static IEnumerator InArea1(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && GameApp.Instance.levelContext != null, 5, "Area1");
        }

        // The items' atlas as a pickup's item carries it.
        public static Object ItemsAtlas()
        {
            return ItemIcons.LoadAtlas();
        }

        // An item of quality 2 at level 1 whose sprite is its model's picture in the items atlas.
        public static SlotEntry Item(Object atlas, int section, int kind, string model, int id)
        {
            var data = new ItemData { bagSection = section, kind = kind, level = 1, quality = 2, iconAtlas = atlas, modelName = model, spriteName = model };
            return new SlotEntry(id, data);
        }

        // An item icon's fill: the items atlas colours its pictures by kind code.
        public static Color IconColour(string model)
        {
            switch (model.Substring(0, 2))
            {
                case "SM": return Rgb(0x5a7fb0);
                case "AR": return Rgb(0x4f8f5a);
                case "PT": return Rgb(0x9a9a9a);
                case "RV": return Rgb(0x8a6a3a);
                case "AC": return Rgb(0x7a4a9a);
                case "GL": return Rgb(0x3aa0a0);
                default: return Color.black;
            }
        }

        static Color Rgb(int rgb)
        {
            return new Color((rgb >> 16) / 255f, ((rgb >> 8) & 0xff) / 255f, (rgb & 0xff) / 255f);
        }

        // The share of a frame's middle that an icon's fill colours at least: a gun's picture, the
        // slightest, about a seventh and more; a plate or a chip most of it; a bare frame none.
        public const float PictureFill = 0.08f;

        // The middle of a slot's frame, inside its border: only an icon colours it, never the frame.
        public static Rect Inner(Rect frame)
        {
            return new Rect(frame.x + frame.width * 0.3f, frame.y + frame.height * 0.3f, frame.width * 0.4f, frame.height * 0.4f);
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
        // The items of the items atlas: a violet weapon (nothing of Area1 has its colour), gear and a
        // chip, each sprite named by the item's model name as its pickup names it.
        const string kWeaponModel = "AC01";
        static readonly Color WeaponColour = ItemScreenSteps.IconColour(kWeaponModel);

        static SlotEntry Item(Object atlas, int section, int kind, string model, int id)
        {
            SlotEntry item = ItemScreenSteps.Item(atlas, section, kind, model, id);
            if (section == 4)
                item.data.prefixIds.Add(7);
            return item;
        }

        // A gun of places 0-3 whose held model the content has.
        static SlotEntry Gun(Object atlas, int kind, int id)
        {
            SlotEntry gun = Item(atlas, 1, kind, DropGenerator.WeaponItemCode(kind, 1), id);
            gun.data.subKind = kind;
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
            Object atlas = ItemScreenSteps.ItemsAtlas();
            driver.Check(atlas != null, "the items atlas for the icons");
            ItemBag bag = app.playerData.itemBag;
            SlotEntry gearA = Gun(atlas, 1, 11), gearB = Gun(atlas, 2, 12);
            SlotEntry weapon = Item(atlas, 3, 3, kWeaponModel, 13), chip = Item(atlas, 4, ItemData.kChipKind, "GL01", 14);
            SlotEntry revolver = Gun(atlas, 4, 15);
            // Eight stat lines for the panel's photograph: the six of every gun, shield and capacity.
            float[] gunStats = { 40f, 4f, 0.5f, 2f, 0f, 3f, 1.4f, 0.2f, 1.8f };
            foreach (float v in gunStats)
                gearB.data.stats.Add(new ItemStat(gearB.data.stats.Count, v));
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
            // Nothing usable selected: the Use button's label goes with its frame.
            Transform use = screen.transform.Find("Use");
            driver.Check(use != null, "the screen's Use button");
            // The button looks at the selection in its own update, a frame after the screen's start.
            yield return null;
            yield return null;
            driver.Check(!use.Find("Back").gameObject.activeInHierarchy && !use.Find("Text").gameObject.activeInHierarchy,
                         "the Use button's frame and label hidden while nothing usable is selected");
            yield return driver.WaitFor(() => ItemSlot.held != null, 10, "the drag takes the backpack's weapon");
            driver.Check(ItemSlot.held.data == weapon.data && screen.backpackGrid.GetItem(0) == null, "the weapon rides the cursor");
            driver.Check(bag.slots[0] == ItemSlot.held, "and the bag keeps it at its slot meanwhile");
            ScreenshotCheck drag = driver.Shot("Equip-drag.png");
            yield return drag;
            Vector2 finger = Input.touchCount > 0 ? Input.GetTouch(0).position : (Vector2)Input.mousePosition;
            // The cursor's icon is centred a tenth of the screen above the finger, its lower edge
            // within 24 pixels of it: the square about that centre is the icon's own colour, which
            // neither a bare frame nor the screen behind gives (the check's rectangles count from the
            // bottom, as touches do).
            var near = new Rect(finger.x - 24f, finger.y + drag.Height * 0.1f - 24f, 48f, 48f);
            driver.Check(drag.Share(near, WeaponColour, 24) > 0.6f, "the weapon's icon colour above the finger " + finger + ": " + drag.MeanColour(near));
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
            Rect place5 = ItemScreenSteps.Inner(done.ScreenRect(screen.place5.frame));
            driver.Check(done.Share(place5, WeaponColour, 24) > 0.5f, "place 5's frame holds the weapon's icon: " + done.MeanColour(place5));
            BackpackSlot[] slots = screen.backpackGrid.GetComponentsInChildren<BackpackSlot>();
            Rect slot2 = ItemScreenSteps.Inner(done.ScreenRect(slots[2].frame));
            Color gunColour = ItemScreenSteps.IconColour(gearA.data.modelName);
            float gunFill = done.Share(slot2, gunColour, 24);
            driver.Check(gunFill > ItemScreenSteps.PictureFill, "backpack slot 2's frame holds its gun's icon: " + gunFill + ", mean " + done.MeanColour(slot2));
            Rect slot0 = ItemScreenSteps.Inner(done.ScreenRect(slots[0].frame));
            driver.Check(done.Share(slot0, WeaponColour, 24) < 0.02f, "backpack slot 0 shows only its frame");
            // The gun of place 0 with its eight lines in the info panel's clipped list: the list's
            // view within the panel, none over the Drop and Use buttons below it; the lines it does
            // not show are not drawn, and scrolled to its end it shows the last.
            ItemInfoPanel info = screen.GetComponentInChildren<ItemInfoPanel>();
            info.SetItem(gearB.data);
            yield return null;
            yield return null;
            ScreenshotCheck stats = driver.Shot("Equip-stats.png");
            yield return stats;
            Rect back = stats.ScreenRect(info.transform.Find("Back").GetComponent<UiSprite>());
            ItemStatLine[] lines = info.statList.GetComponentsInChildren<ItemStatLine>();
            driver.Check(lines.Length == 8, "eight stat lines: " + lines.Length);
            UiDraggablePanel list = info.statList.GetComponent<UiDraggablePanel>();
            driver.Check(list != null && list.verticalScrollBar != null && list.verticalScrollBar.barSize < 1f,
                         "the eight lines scroll in a list with a bar");
            Rect view = stats.ScreenRect(WidgetCamera.FindCameraForLayer(list.gameObject.layer).cachedCamera, ClipCorners(list.panel));
            driver.Check(view.xMin >= back.xMin && view.xMax <= back.xMax && view.yMin >= back.yMin && view.yMax <= back.yMax,
                         "the list's view " + view + " within the panel " + back);
            int shown = 0;
            foreach (ItemStatLine line in lines)
                foreach (UiLabel label in new[] { line.nameLabel, line.valueLabel })
                {
                    Rect r = stats.ScreenRect(label);
                    driver.Check(r.xMin >= back.xMin && r.xMax <= back.xMax, line.name + "'s " + label.name + " " + r + " across the panel " + back);
                    if (list.panel.IsVisible(label))
                        ++shown;
                }
            driver.Check(shown > 0 && shown < 2 * lines.Length, "the view shows some of the lines: " + shown + " labels");
            driver.Check(!list.panel.IsVisible(lines[lines.Length - 1].nameLabel), "the last line is out of view");
            list.SetDragAmount(0f, 1f, true);
            yield return null;
            yield return null;
            ScreenshotCheck end = driver.Shot("Equip-stats-end.png");
            yield return end;
            UiLabel last = lines[lines.Length - 1].nameLabel;
            Rect lastRect = end.ScreenRect(last);
            driver.Check(list.panel.IsVisible(last) && lastRect.yMin >= back.yMin && lastRect.yMax <= back.yMax,
                         "scrolled to its end the list shows the last line " + lastRect + " within the panel " + back);
            driver.Check(end.GlyphShare(last) > 0.02f, "the last line is drawn");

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

        // The clip rectangle's corners in the world.
        static Vector3[] ClipCorners(UiPanel panel)
        {
            Vector4 c = panel.clipRange;
            float hx = c.z * 0.5f, hy = c.w * 0.5f;
            Transform t = panel.transform;
            return new[]
            {
                t.TransformPoint(new Vector3(c.x - hx, c.y - hy, 0f)), t.TransformPoint(new Vector3(c.x + hx, c.y - hy, 0f)),
                t.TransformPoint(new Vector3(c.x + hx, c.y + hy, 0f)), t.TransformPoint(new Vector3(c.x - hx, c.y + hy, 0f)),
            };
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

        // Inside within a pixel: the shot's rectangles come from rounded widget corners.
        static bool Within(Rect inner, Rect outer)
        {
            return inner.xMin >= outer.xMin - 1f && inner.xMax <= outer.xMax + 1f && inner.yMin >= outer.yMin - 1f && inner.yMax <= outer.yMax + 1f;
        }

        // Guns of the four first kinds, each sprite named by its model name as its pickup names it.
        static SlotEntry Item(Object atlas, int n, int price)
        {
            int kind = 1 + n % 4;
            string model = DropGenerator.WeaponItemCode(kind, 1);
            var data = new ItemData { bagSection = 1, kind = kind, level = 1, quality = 2 + n % 4, iconAtlas = atlas, modelName = model, spriteName = model };
            data.SetPrice(price);
            return new SlotEntry(0, data);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ItemScreenSteps.InArea1(driver);
            Object atlas = ItemScreenSteps.ItemsAtlas();
            driver.Check(atlas != null, "the items atlas for the icons");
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
                if (cell.source == 0 && cell.entry != null && cell.itemSprite.gameObject.activeSelf && cell.itemSprite.spriteName == cell.entry.data.modelName)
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
            // Inside each frame's border only the icon colours the cell.
            int pictured = 0;
            string unpictured = "";
            foreach (ItemShopCell cell in cells)
                if (cell.source == 0 && cell.entry != null)
                {
                    Rect inner = ItemScreenSteps.Inner(shot.ScreenRect(cell.gradeSprite));
                    float fill = shot.Share(inner, ItemScreenSteps.IconColour(cell.entry.data.modelName), 24);
                    if (fill > ItemScreenSteps.PictureFill)
                        ++pictured;
                    else
                        unpictured += " " + cell.entry.data.modelName + " " + fill + " " + shot.MeanColour(inner);
                }
            driver.Check(pictured == 16, "the 16 cells each show their gun's icon inside the frame: " + pictured + unpictured);
            driver.Check(shot.GlyphShare(panel.nameLabel) > 0.02f, "the detail panel's name has glyphs: " + shot.GlyphShare(panel.nameLabel));
            // The cell frame outlines the cells, inside the screen's own background.
            Rect frame = shot.ScreenRect(shop.cellFrame.GetComponent<UiSprite>());
            Rect page = shot.ScreenRect(shop.transform.Find("Background").GetComponent<UiSprite>());
            driver.Check(Within(frame, page), "the cell frame " + frame + " within the screen's background " + page);
            foreach (ItemShopCell cell in cells)
            {
                Rect r = shot.ScreenRect(cell.gradeSprite);
                driver.Check(Within(r, frame), "cell " + cell.source + "/" + cell.index + " " + r + " inside the cell frame " + frame);
            }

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
