using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The test level ItemPopupGallery's bag panel: on the game's UI root, the icons of what the
    // player's bag holds (its equipment places, then its backpack) in a row across the canvas's
    // middle, and the item detail popup their holds open. An empty bag gets the starting items.
    public class DebugBagPanel : MonoBehaviour
    {
        public const float Spacing = 200f;

        public static DebugBagPanel Current;
        public readonly List<ItemIcon> icons = new List<ItemIcon>();
        public ItemDetailPopup popup;

        // Built once the start-up has made the game's UI root.
        void Update()
        {
            if (Current == this)
                return;
            GameObject root = GameObject.Find(GameLiterals.Managers.UiRoot);
            if (root != null)
                Build(root);
        }

        void Build(GameObject root)
        {
            Current = this;
            GameApp app = GameApp.Instance;
            ItemBag bag = app.playerData.itemBag;
            if (Entries(bag).Count == 0)
                app.playerData.GiveStartingItems();
            if (app.dropGenerator == null)
                app.CreateDropGenerator();
            var row = new GameObject("DebugBag");
            row.layer = gameObject.layer = 5;
            row.transform.parent = root.transform;
            row.transform.localPosition = Vector3.zero;
            row.transform.localScale = Vector3.one;
            row.AddComponent<UiPanel>();
            List<ItemData> items = Entries(bag);
            for (int i = 0; i < items.Count; ++i)
            {
                ItemData item = items[i];
                GameObject go = app.dropGenerator.CreateItemIcon(item.quality, item.GetDisplayName());
                if (go == null)
                    continue;
                go.transform.parent = row.transform;
                go.transform.localScale = Vector3.one;
                go.transform.localPosition = new Vector3((i - (items.Count - 1) * 0.5f) * Spacing, 0f, 0f);
                ItemIcon icon = go.GetComponent<ItemIcon>();
                icon.SetItem(item);
                icon.frameSprite.SetSpriteName(item.GetQualityFrame());
                icons.Add(icon);
            }
            GameObject prefab = ResourceLoader.LoadLocalized("Ui", "ItemDetailPopup");
            if (prefab == null)
                return;
            GameObject made = ScreenParts.AddChild(root, prefab, prefab.name);
            made.transform.localPosition = new Vector3(0f, 0f, -2f);
            popup = made.GetComponent<ItemDetailPopup>();
            FlowLog.Write("debug bag: " + icons.Count + " icons");
        }

        static List<ItemData> Entries(ItemBag bag)
        {
            var items = new List<ItemData>();
            for (int i = 0; i < ItemBag.kPlaces; ++i)
                if (bag.occupied[i] && bag.places[i] != null && bag.places[i].data != null)
                    items.Add(bag.places[i].data);
            foreach (SlotEntry slot in bag.slots)
                if (slot != null && slot.data != null)
                    items.Add(slot.data);
            return items;
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
        }
    }
}
