using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The bag's icons through ItemIcons.input in Area1: "Bag" opens the equipment screen with a
    // rifle, an armour and a potion in the backpack's first three slots. Each icon's shape is what
    // its slot shows over the slot without it (a second shot with the three icons hidden); a player
    // tells the three apart by shape alone: no two of the shapes, laid centre on centre, share 60 %
    // of what either covers.
    [Scenario("ItemIcons")]
    public sealed class ItemIconsScenario : Scenario
    {
        const float kMostShared = 0.6f;
        // Of an icon's square, at least this much is its picture.
        const float kLeastDrawn = 0.12f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ItemScreenSteps.InArea1(driver);
            Object atlas = ItemScreenSteps.ItemsAtlas();
            driver.Check(atlas != null, "the items atlas for the icons");
            ItemBag bag = app.playerData.itemBag;
            for (int i = 0; i < bag.slots.Count; ++i)
                bag.slots[i] = null;
            // The kinds' bag sections as drops give them: a gun, the armour place's, a supply.
            SlotEntry[] items = { ItemScreenSteps.Item(atlas, 1, 2, "AR01", 21), ItemScreenSteps.Item(atlas, 3, 9, "AC01", 22),
                                  ItemScreenSteps.Item(atlas, 5, 11, "LR01", 23) };
            string[] what = { "the rifle", "the armour", "the potion" };
            for (int i = 0; i < items.Length; ++i)
                bag.slots[i] = items[i];

            yield return driver.WaitFor(() => EquipmentScreen.current != null, 20, "\"Bag\" opens the equipment screen");
            EquipmentScreen screen = EquipmentScreen.current;
            BackpackSlot[] slots = screen.backpackGrid.GetComponentsInChildren<BackpackSlot>();
            driver.Check(slots.Length >= items.Length, "the backpack shows its slots: " + slots.Length);
            yield return null;
            yield return null;
            ScreenshotCheck shown = driver.Shot("ItemIcons-bag.png");
            yield return shown;
            var rects = new Rect[items.Length];
            for (int i = 0; i < items.Length; ++i)
            {
                driver.Check(slots[i].entry != null && slots[i].entry.data == items[i].data && slots[i].icon.spriteName == items[i].data.spriteName,
                             "backpack slot " + i + " shows " + what[i] + "'s sprite: " + slots[i].icon.spriteName);
                rects[i] = shown.ScreenRect(slots[i].icon);
                slots[i].icon.gameObject.SetActive(false);
            }
            yield return null;
            yield return null;
            ScreenshotCheck bare = driver.Shot("ItemIcons-bare.png");
            yield return bare;
            var masks = new ScreenshotMask[items.Length];
            for (int i = 0; i < items.Length; ++i)
            {
                slots[i].icon.gameObject.SetActive(true);
                masks[i] = new ScreenshotMask(what[i], shown, bare, rects[i], new Vector2(rects[i].x + rects[i].width / 2, rects[i].y + rects[i].height / 2), 16);
                float drawn = masks[i].Area / (rects[i].width * rects[i].height);
                FlowLog.Write("item icons: " + masks[i] + " in " + rects[i]);
                driver.Check(drawn >= kLeastDrawn, what[i] + "'s icon is drawn in its slot " + rects[i] + ": " + drawn.ToString("0.00") + " of it");
            }
            for (int i = 0; i < masks.Length; ++i)
                for (int k = i + 1; k < masks.Length; ++k)
                {
                    float shared = masks[i].Overlap(masks[k]);
                    FlowLog.Write("item icons: " + what[i] + " and " + what[k] + " share " + shared.ToString("0.00"));
                    driver.Check(shared < kMostShared, what[i] + "'s and " + what[k] + "'s icons differ in shape: they share " + shared.ToString("0.00"));
                }
        }
    }
}
