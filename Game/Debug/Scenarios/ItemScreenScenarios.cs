using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The equipment screen through EquipByDrag.input in Area1: "Bag" opens it; the backpack's weapon
    // is dragged onto place 5 (photographed on the finger), the gear of places 0 and 1 swapped, a
    // chip dropped on place 0 refused with its box and put back, place 3 unlocked for 15000; the
    // screen is left and the character read back from its save holds all of it.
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

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            var atlasObject = Resources.Load(GameLiterals.ResourcePaths.GameAtlas, typeof(GameObject)) as GameObject;
            UiAtlas atlas = atlasObject != null ? atlasObject.GetComponent<UiAtlas>() : null;
            driver.Check(atlas != null, "the widget atlas for the icons");
            ItemBag bag = app.playerData.itemBag;
            SlotEntry gearA = Item(atlas, 1, 1, "portrait_warrior", 11), gearB = Item(atlas, 1, 2, "portrait_ranger", 12);
            SlotEntry weapon = Item(atlas, 3, 3, kWeaponIcon, 13), chip = Item(atlas, 4, ItemData.kChipKind, "quest_main", 14);
            bag.Wear(0, gearA);
            bag.Wear(1, gearB);
            bag.slots[0] = weapon;
            bag.slots[1] = chip;
            app.playerData.SetGold(15000);
            FlowLog.Write("equipment: ready at frame " + Time.frameCount);

            yield return driver.WaitFor(() => EquipmentScreen.current != null, 20, "\"Bag\" opens the equipment screen");
            EquipmentScreen screen = EquipmentScreen.current;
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

            yield return driver.WaitFor(() => screen.Place(0).entry != null && screen.Place(0).entry.data == gearB.data, 10, "places 0 and 1 swap");
            driver.Check(screen.Place(1).entry.data == gearA.data && bag.places[0].data == gearB.data, "the bag follows the swap");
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
            driver.Check(saved.places[0] != null && saved.places[0].data.kind == 2 && saved.places[1].data.kind == 1 && saved.unlocked[1] && app.playerData.GetGold() == 0,
                         "and the swap, the unlock and the spent balance");
            driver.Check(saved.slots[1] != null && saved.slots[0] == null, "the chip in slot 1, slot 0 free");
        }
    }
}
