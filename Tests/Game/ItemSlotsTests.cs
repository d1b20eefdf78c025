using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Dragging items between the equipment screen's places and backpack slots: what each slot
    // takes, swaps and refusals, and the bag that copies the widgets (with a dragged item kept at
    // its source).
    public static class ItemSlotsTests
    {
        public static void GearSwapsBetweenPlacesAndAChipPlaceRefusesIt()
        {
            SlotEntry a = EquipmentRig.Item(1, 11), b = EquipmentRig.Item(1, 12);
            using (var rig = new EquipmentRig("Swap", bag => { bag.Wear(0, a); bag.Wear(1, b); }))
            {
                EquipmentRig.Drag(rig.Place(0), rig.Place(1));
                Assert.True(rig.Place(1).entry.data == a.data && rig.Place(0).entry.data == b.data, "swapped");
                Assert.True(rig.bag.places[1].data == a.data && rig.bag.places[0].data == b.data && rig.bag.occupied[0], "the bag follows");
                Assert.True(ItemSlot.selected == rig.Place(1) && ItemSlot.held == null, "the drop target is selected");
                rig.stage.Frames(1);
                Assert.Equal("1 0", rig.Place(1).GetComponentsInChildren<SpawnedFrame>().Length + " " + rig.Place(2).GetComponentsInChildren<SpawnedFrame>().Length,
                             "the selection frame on the target only; the drag's place marks are gone");

                SlotEntry before = rig.Place(0).entry;
                EquipmentRig.Drag(rig.Place(0), rig.Place(6));
                Assert.True(rig.Place(0).entry != null && rig.Place(0).entry.data == b.data && rig.Place(6).entry == null, "refused by the chip place, back in place 0");
                Assert.Equal(0, rig.Place(0).entry.itemId, "an item taken out of a place comes back with id 0");
                Assert.True(before != rig.Place(0).entry, "as a new entry");
                Assert.Equal("0", rig.ShownBox(), "with its box");
                Assert.True(rig.bag.places[0] != null && rig.bag.places[0].data == b.data, "the bag still wears it");
            }
        }

        public static void AChipPrefixMayBeWornOnce()
        {
            SlotEntry worn = EquipmentRig.Chip(103), same = EquipmentRig.Chip(203), other = EquipmentRig.Chip(104);
            using (var rig = new EquipmentRig("Chips", bag => { bag.unlocked[2] = true; bag.Wear(6, worn); bag.slots[0] = same; bag.slots[1] = other; }))
            {
                EquipmentRig.Drag(rig.backpack[0], rig.Place(7));
                Assert.True(rig.Place(7).entry == null && rig.screen.backpackGrid.GetItem(0) == same, "203 has the prefix of the worn 103: refused, back");
                Assert.Equal("0", rig.ShownBox(), "with its box");
                rig.Place(7).OnMessageBoxButton(rig.box.Current, 0);
                Assert.Equal("none", rig.ShownBox(), "the place closes its box");
                EquipmentRig.Drag(rig.backpack[1], rig.Place(7));
                Assert.True(rig.Place(7).entry == other, "another prefix is taken");
                EquipmentRig.Drag(rig.backpack[0], rig.Place(6));
                Assert.True(rig.Place(6).entry == same && rig.screen.backpackGrid.GetItem(0).data == worn.data,
                            "the target's own chip does not count: 203 replaces 103");
            }
        }

        public static void AnItemAboveTheLevelGoesOnlyToTheBackpack()
        {
            SlotEntry high = EquipmentRig.Item(3, 20, 9);
            using (var rig = new EquipmentRig("Level", bag => bag.slots[0] = high))
            {
                EquipmentRig.Drag(rig.backpack[0], rig.Place(5));
                Assert.True(rig.Place(5).entry == null && rig.screen.backpackGrid.GetItem(0) == high, "level 9 over level 1: refused, back");
                EquipmentRig.Drag(rig.backpack[0], rig.backpack[3]);
                Assert.True(rig.screen.backpackGrid.GetItem(3) == high && rig.screen.backpackGrid.GetItem(0) == null, "the backpack takes it");
                Assert.True(rig.bag.slots[3] == high && rig.bag.slots[0] == null, "and the bag follows");
            }
        }

        public static void TheLastGearStaysWorn()
        {
            SlotEntry only = EquipmentRig.Item(1, 30), spare = EquipmentRig.Item(1, 31), chip = EquipmentRig.Chip(5);
            using (var rig = new EquipmentRig("LastGear", bag => { bag.Wear(0, only); bag.slots[1] = spare; bag.slots[2] = chip; }))
            {
                EquipmentRig.Drag(rig.Place(0), rig.backpack[0]);
                Assert.True(rig.Place(0).entry != null && rig.Place(0).entry.data == only.data && rig.screen.backpackGrid.GetItem(0) == null,
                            "into an empty slot: refused, back on place 0");
                EquipmentRig.Drag(rig.Place(0), rig.backpack[2]);
                Assert.True(rig.Place(0).entry.data == only.data && rig.screen.backpackGrid.GetItem(2) == chip, "onto a chip: refused too");
                EquipmentRig.Drag(rig.Place(0), rig.backpack[1]);
                Assert.True(rig.Place(0).entry == spare && rig.screen.backpackGrid.GetItem(1).data == only.data, "onto gear: swapped");
                // A backpack item always goes back to its own slot, worn gear or not.
                rig.Place(0).SetEntry(null);
                rig.bag.RefreshEquipment();
                EquipmentRig.Drag(rig.backpack[2], rig.Place(0));
                Assert.True(rig.screen.backpackGrid.GetItem(2) == chip, "a chip refused by place 0 returns to the backpack with no gear worn");
            }
        }

        public static void TheFingerLiftedOverNothingKeepsTheItemForTheNextPress()
        {
            SlotEntry potion = EquipmentRig.Item(5, 40);
            using (var rig = new EquipmentRig("Lifted", bag => bag.slots[0] = potion))
            {
                rig.backpack[0].OnDrag(new Vector2(50f, 0f));
                Assert.True(ItemSlot.held == potion, "on the cursor");
                rig.stage.Frames(2);
                Assert.True(ItemSlot.held == potion, "still, after frames with no drop");
                rig.backpack[4].OnPress(true);
                Assert.True(ItemSlot.held == null && rig.screen.backpackGrid.GetItem(4) == potion, "the next press drops it there");
            }
        }

        public static void AnIndexBeyondTheCapacityTakesNothing()
        {
            SlotEntry item = EquipmentRig.Item(5, 41);
            using (var rig = new EquipmentRig("Beyond", bag => bag.slots[0] = item))
            {
                var go = new GameObject("Beyond");
                go.transform.parent = rig.screen.backpackGrid.transform;
                BackpackSlot beyond = go.AddComponent<BackpackSlot>();
                beyond.grid = rig.screen.backpackGrid;
                beyond.index = ItemBag.slotCount;
                Assert.True(beyond.Replace(item) == item, "refused");
                EquipmentRig.Drag(rig.backpack[0], beyond);
                Assert.True(rig.screen.backpackGrid.GetItem(0) == item && rig.bag.slots[0] == item, "a drop there returns the item");
            }
        }

        public static void ASaveDuringADragKeepsTheItem()
        {
            SlotEntry weapon = EquipmentRig.Item(3, 50), potion = EquipmentRig.Item(5, 51);
            using (var rig = new EquipmentRig("SaveDrag", bag => { bag.Wear(5, weapon); bag.slots[3] = potion; }))
            {
                rig.Place(5).OnDrag(new Vector2(30f, 0f));
                Assert.True(rig.Place(5).entry == null && ItemSlot.held != null, "place 5 gave it up");
                Assert.True(rig.bag.places[5] == ItemSlot.held && rig.bag.occupied[5], "the bag counts it at place 5");
                Assert.True(GameApp.Instance.SaveAll(), "saved");
                SaveFixture.NewCharacter("Other");
                Assert.True(GameApp.Instance.LoadCharacter("Eq"), "read back");
                Assert.True(GameApp.Instance.playerData.itemBag.places[5] != null, "the save has the weapon");
                GameApp.Instance.playerData = rig.data;
                rig.Place(5).CancelDrag();

                rig.backpack[3].OnDrag(new Vector2(30f, 0f));
                Assert.True(rig.bag.slots[3] == potion, "a backpack item is counted at its slot");
                rig.backpack[6].OnDrop(null);
                Assert.True(rig.bag.slots[6] == potion && rig.bag.slots[3] == null, "dropped: counted once, where it went");
            }
        }

        // The content gives the slots no clips: taking, putting down and a refusal each sound the
        // item screens' tone through the kit, at the scene's listener.
        public static void SlotsSoundTheirTonesWithoutClipsOfTheirOwn()
        {
            SlotEntry gear = EquipmentRig.Item(1, 60), high = EquipmentRig.Item(3, 61, 9);
            float volume = WidgetTools.soundVolume;
            WidgetTools.soundVolume = 1f;
            using (var rig = new EquipmentRig("Tones", bag => { bag.Wear(0, gear); bag.slots[0] = high; }))
            {
                var ear = new GameObject("Ear");
                rig.stage.Keep(ear);
                ear.AddComponent<AudioListener>();
                Assert.True(rig.Place(0).grabSound == null && ear.GetComponent<AudioSource>() == null, "no clip of its own, nothing sounded yet");
                EquipmentRig.Drag(rig.backpack[0], rig.Place(5));
                Assert.True(rig.screen.backpackGrid.GetItem(0) == high, "refused");
                Assert.True(ear.GetComponent<AudioSource>() != null, "the grab and the refusal sounded at the listener");
                foreach (string tone in new[] { GameLiterals.ItemScreens.GrabTone, GameLiterals.ItemScreens.PlaceTone, GameLiterals.ItemScreens.ErrorTone })
                    Assert.True(Resources.Load(tone, typeof(AudioClip)) != null, "the tone " + tone + " is content");
            }
            WidgetTools.soundVolume = volume;
        }

        public static void TheGridBuildsAtMostItsCapacity()
        {
            var root = new GameObject("Grid");
            try
            {
                var template = new GameObject("Template");
                template.transform.parent = root.transform;
                template.AddComponent<BackpackSlot>();
                template.SetActive(false);
                var gridObject = new GameObject("Cells");
                gridObject.transform.parent = root.transform;
                BackpackGrid grid = gridObject.AddComponent<BackpackGrid>();
                grid.template = template;
                EngineHost.RunFrame(0.1f);
                BackpackSlot[] slots = gridObject.GetComponentsInChildren<BackpackSlot>();
                Assert.Equal(8, slots.Length, "4 x 4 with capacity 8: the first two rows");
                Assert.Equal("7 (458,-202)", slots[7].index + " (" + slots[7].transform.localPosition.x + "," + slots[7].transform.localPosition.y + ")",
                             "the last one's index and place");
                Assert.True(slots[3].grid == grid, "bound to the grid");
            }
            finally
            {
                Object.DestroyImmediate(root);
            }
        }
    }
}
