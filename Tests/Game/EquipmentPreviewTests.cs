using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The two screens as the content builds them, opened the way the HUD opens them, and the
    // preview's clock.
    public static class EquipmentPreviewTests
    {
        public static void TheEquipmentPrefabOpensWithItsPlacesBackpackAndTags()
        {
            SlotEntry weapon = EquipmentRig.Item(3, 70);
            using (var rig = new ShopRig("EquipmentPrefab", bag => { bag.slots[0] = weapon; bag.unlocked[1] = true; }))
            {
                EquipmentScreen screen = ItemScreens.OpenEquipment();
                Assert.True(screen != null && ItemScreens.OpenEquipment() == screen, "opened once");
                rig.stage.Frames(2);
                Assert.True(EquipmentScreen.current == screen && screen.isOpen, "open");
                foreach (EquipmentPlaceSlot place in screen.PlaceWidgets)
                    Assert.True(place != null && place.GetComponent<Collider>() != null, "ten place widgets with colliders");
                Assert.Equal("4 1 4", screen.place9.section + " " + screen.place0.section + " " + screen.Place(6).section, "sections by place");
                Assert.True(screen.place3.active && !screen.place2.active && !screen.tag3.gameObject.activeSelf && screen.tag2.gameObject.activeInHierarchy,
                            "place 3 open, 2 locked with its tag");
                Assert.Equal(GameLiterals.ItemScreens.MithrilIcon + " 1000 " + screen.tag2.label.enabled + " " + (screen.tag2.label.panel != null),
                             screen.tag2.icon.spriteName + " " + screen.tag2.label.text + " True True", "the tag's price, drawn");
                Assert.True(screen.place2.transform.Find(GameLiterals.ItemScreens.LockIconChild).gameObject.activeInHierarchy, "the lock icon shows");
                BackpackSlot[] slots = screen.backpackGrid.GetComponentsInChildren<BackpackSlot>();
                Assert.Equal(ItemBag.slotCount, slots.Length, "the backpack has the bag's slots");
                Assert.True(screen.backpackGrid.GetItem(0) == weapon && slots[0].entry == weapon, "slot 0 shows the bag's item");
                Assert.True(DragCursor.instance != null, "the cursor is there");
                screen.RequestClose();
                rig.stage.Frames(1);
                Assert.True(EquipmentScreen.current == null && screen == null, "a close request takes it down");
            }
        }

        public static void TheShopPrefabOpensWithTwentyFiveCells()
        {
            using (var rig = new ShopRig("ShopPrefab", bag => { for (int i = 0; i < 16; ++i) bag.shopLists[0].Add(ShopRig.Item(10 + i)); }))
            {
                Object.DestroyImmediate(rig.screen.gameObject);
                ItemShopScreen shop = ItemScreens.OpenShop();
                rig.stage.Frames(2);
                Assert.True(ItemShopScreen.Instance == shop && shop.state == 0, "open on the main page");
                ItemShopCell[] cells = shop.mainPage.GetComponentsInChildren<ItemShopCell>();
                Assert.Equal(25, cells.Length, "16 + 9 cells");
                int bound = 0;
                foreach (ItemShopCell cell in cells)
                    if (cell.entry != null)
                        ++bound;
                Assert.Equal(16, bound, "the 16 of list 0 are bound");
                cells[3].OnTapped();
                rig.stage.Frames(1);
                ItemInfoPanel panel = shop.detailHolder.GetComponent<ItemInfoPanel>();
                Assert.True(panel.item == cells[3].entry.data && panel.nameLabel.text.Length > 0, "a tapped cell shows in the detail panel");
                Assert.Equal(8, shop.shopPage.GetComponentsInChildren<KindBuyButton>(true).Length, "the stock row of the eight kinds");
                shop.RequestClose();
                rig.stage.Frames(1);
                Assert.True(ItemShopScreen.Instance == null, "closed");
            }
        }

        public static void ThePreviewClipLoopsOnRealTime()
        {
            var go = new GameObject("Clip");
            try
            {
                Animation clips = (Animation)go.AddComponent(typeof(Animation));
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, 2f, 1f));
                clips.AddClip(clip, "stance");
                AnimationState state = clips["stance"];
                Assert.Near(2f, state.length, 1e-3f, "a clip of 2 s");
                state.speed = 1f;
                EquipmentScreen.AdvanceLooping(state, 1.5f);
                Assert.Near(1.5f, state.time, 1e-4f, "1.5 s in");
                EquipmentScreen.AdvanceLooping(state, 0.5f);
                Assert.Near(2f, state.time, 1e-4f, "exactly at its end it stays");
                EquipmentScreen.AdvanceLooping(state, 0.01f);
                Assert.Near(0f, state.time, 1e-4f, "the first step past 2 s jumps back to 0");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
