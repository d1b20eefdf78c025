using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // An equipment screen built in code over the modal stage: ten place widgets with colliders
    // (places 6-9 named "Chip1" to "Chip4"), a backpack grid of `ItemBag.slotCount` slots, a back
    // button, the five price tags and a message box, a character of its own and a save folder.
    public sealed class EquipmentRig : IDisposable
    {
        public readonly ModalStage stage;
        public readonly MessageBox box;
        public readonly EquipmentScreen screen;
        public readonly BackpackSlot[] backpack;
        public readonly PlayerData data;
        public readonly ItemBag bag;

        static readonly int[] kSections = { 1, 1, 1, 1, 2, 3, 4, 4, 4, 4 };

        public static string PlaceName(int place)
        {
            return place >= 6 ? "Chip" + (place - 5) : "Place" + place;
        }

        public EquipmentRig(string test, Action<ItemBag> fill = null)
        {
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            AchievementManager.Instance.LoadTable();
            SaveFixture.UseFolder("EquipmentRig." + test);
            SaveFixture.NewProfile();
            data = SaveFixture.NewCharacter("Eq");
            GameApp.Instance.profile.AddSaveName("Eq");
            GameApp.Instance.profile.saveName = "Eq";
            bag = data.itemBag;
            bag.Reset();
            if (fill != null)
                fill(bag);
            stage = new ModalStage();
            box = MessageBoxRig.Make();
            stage.Keep(box.gameObject);
            var root = new GameObject("EquipmentScreen");
            root.SetActive(false);
            stage.Keep(root);
            screen = root.AddComponent<EquipmentScreen>();
            var places = new EquipmentPlaceSlot[ItemBag.kPlaces];
            for (int i = 0; i < places.Length; ++i)
            {
                var go = new GameObject(PlaceName(i));
                go.transform.parent = root.transform;
                go.AddComponent(typeof(BoxCollider));
                places[i] = go.AddComponent<EquipmentPlaceSlot>();
                places[i].section = kSections[i];
                new GameObject(GameLiterals.ItemScreens.LockIconChild).transform.parent = go.transform;
            }
            screen.place0 = places[0]; screen.place1 = places[1]; screen.place2 = places[2]; screen.place3 = places[3];
            screen.place4 = places[4]; screen.place5 = places[5]; screen.place6 = places[6]; screen.place7 = places[7];
            screen.place8 = places[8]; screen.place9 = places[9];
            var grid = new GameObject("Backpack");
            grid.transform.parent = root.transform;
            screen.backpackGrid = grid.AddComponent<BackpackGrid>();
            backpack = new BackpackSlot[ItemBag.slotCount];
            for (int i = 0; i < backpack.Length; ++i)
            {
                var go = new GameObject("Slot" + i);
                go.transform.parent = grid.transform;
                go.AddComponent(typeof(BoxCollider));
                backpack[i] = go.AddComponent<BackpackSlot>();
                backpack[i].grid = screen.backpackGrid;
                backpack[i].index = i;
            }
            screen.backButton = new GameObject("Back");
            screen.backButton.transform.parent = root.transform;
            screen.backButton.AddComponent(typeof(BoxCollider));
            screen.tag2 = Tag(root, 2); screen.tag3 = Tag(root, 3); screen.tag7 = Tag(root, 7); screen.tag8 = Tag(root, 8); screen.tag9 = Tag(root, 9);
            root.SetActive(true);
            stage.Frames(1);
        }

        static PriceTag Tag(GameObject root, int place)
        {
            var go = new GameObject("Tag" + place);
            go.transform.parent = root.transform;
            PriceTag tag = go.AddComponent<PriceTag>();
            tag.icon = go.AddComponent<UiSprite>();
            var text = new GameObject("Price");
            text.transform.parent = go.transform;
            tag.label = text.AddComponent<UiLabel>();
            return tag;
        }

        public EquipmentPlaceSlot Place(int place) { return screen.Place(place); }

        public static SlotEntry Item(int section, int id = 5, byte level = 1, int kind = 1)
        {
            return new SlotEntry(id, new ItemData { bagSection = section, level = level, kind = kind });
        }

        public static SlotEntry Chip(short prefix)
        {
            SlotEntry chip = Item(4, 9, 1, ItemData.kChipKind);
            chip.data.prefixIds.Add(prefix);
            return chip;
        }

        // Drags from one slot and lets go over another.
        public static void Drag(ItemSlot from, ItemSlot onto)
        {
            from.OnDrag(new Vector2(30f, 0f));
            onto.OnDrop(from.gameObject);
        }

        public string ShownBox()
        {
            MessageBoxPanel current = box.Current;
            return current == null || !current.gameObject.activeSelf ? "none" : ((int)current.MessageId).ToString();
        }

        public void Dispose()
        {
            if (ItemSlot.held != null && ItemSlot.source != null)
                ItemSlot.source.CancelDrag();
            ItemSlot.held = null;
            ItemSlot.source = null;
            ItemSlot.selected = null;
            stage.Dispose();
            EquipmentScreen.current = null;
            GameApp.saveFolderOverride = null;
        }
    }
}
