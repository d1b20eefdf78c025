using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/ShopScreenBenchmark.cpp: the item shop's open main page
    // (25 cells bound to the bag's lists 0 and 3, the detail panel with its stat lines, the stock
    // row of the eight kinds and the refill button) on one panel, or the same widgets with the same
    // sprites and texts and no game script. Both are stepped by the engine's update and late update.
    public static class ShopScreenBenchmarkScripts
    {
        const int kCells = 25;
        static readonly TarneGame.Benchmarks.WidgetBenchKit s_Kit = new TarneGame.Benchmarks.WidgetBenchKit();
        static UiPanel s_Panel;
        static UiAtlas s_Atlas;
        static UiFont s_Font;

        static T Keep<T>(T made) where T : Object
        {
            return s_Kit.Keep(made);
        }

        static Material MakeMaterial(string name, int size)
        {
            return s_Kit.MakeMaterial(name, size);
        }

        static void MakeKit()
        {
            s_Atlas = Keep(new GameObject("shop atlas")).AddComponent<UiAtlas>();
            s_Atlas.material = MakeMaterial("atlas", 64);
            var sprites = new List<UiAtlas.Sprite>();
            foreach (string name in new[] { "panel", "icon", "frame_green", "button_normal", "currency_gold" })
                sprites.Add(new UiAtlas.Sprite { name = name, outer = new Rect(0, 0, 32, 32), inner = new Rect(8, 8, 16, 16) });
            s_Atlas.spriteList = sprites;
            s_Font = Keep(new GameObject("shop font")).AddComponent<UiFont>();
            s_Font.material = MakeMaterial("font", 128);
            s_Font.SetTextureSize(128, 96);
            s_Font.size = KitFixtures.LineHeight;
            s_Font.lineHeight = KitFixtures.LineHeight;
            s_Font.glyphs = KitFixtures.Glyphs();
        }

        static GameObject Child(Transform parent, string name, float x, float y)
        {
            var go = new GameObject(name);
            go.transform.parent = parent;
            go.transform.localPosition = new Vector3(x, y, 0f);
            return go;
        }

        static UiSprite Sprite(Transform parent, string name, string sprite, float x, float y, float size)
        {
            UiSprite s = Child(parent, name, x, y).AddComponent<UiSprite>();
            s.atlas = s_Atlas;
            s.spriteName = sprite;
            s.type = UiSprite.Type.Sliced;
            s.transform.localScale = new Vector3(size, size, 1f);
            return s;
        }

        static UiLabel Label(Transform parent, string name, string text, float x, float y)
        {
            UiLabel l = Child(parent, name, x, y).AddComponent<UiLabel>();
            l.font = s_Font;
            l.text = text;
            l.transform.localScale = new Vector3(16f, 16f, 1f);
            return l;
        }

        static GameObject Cell(Transform parent, string name, float x, float y)
        {
            GameObject cell = Child(parent, name, x, y);
            Sprite(cell.transform, "Background", "panel", 0, 0, 72).depth = 1;
            Sprite(cell.transform, "Frame", "frame_green", 0, 0, 68).depth = 2;
            Sprite(cell.transform, "Icon", "icon", 0, 0, 56).depth = 3;
            Sprite(cell.transform, GameLiterals.ItemScreens.CoinTag, "currency_gold", 24, -24, 12);
            return cell;
        }

        static void Grid(Transform page, GameObject template, int source, int count, float y)
        {
            ItemGridBuilder grid = Child(page, "Grid" + source, 0, y).AddComponent<ItemGridBuilder>();
            grid.cellPrefab = template;
            grid.source = source;
            grid.count = count;
            grid.cellSize = 76;
            grid.margin = 4;
        }

        static SlotEntry Item(int n)
        {
            var data = new ItemData { bagSection = 1, kind = 1 + n % 8, level = 1, quality = 2, iconAtlas = s_Atlas, spriteName = "icon" };
            data.SetPrice(100 + n);
            for (int s = 0; s < 8; ++s)
                data.stats.Add(new ItemStat(s, 1f + s));
            return new SlotEntry(0, data);
        }

        static void MakePage(bool scripts)
        {
            MakeKit();
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.playerData.SetGold(100000);
            ItemBag bag = app.playerData.itemBag;
            bag.Reset();
            for (int i = 0; i < 16; ++i)
                bag.shopLists[0].Add(Item(i));
            for (int i = 0; i < 9; ++i)
                bag.shopLists[3].Add(Item(16 + i));
            s_Panel = Keep(new GameObject("shop page")).AddComponent<UiPanel>();
            Transform page = s_Panel.transform;
            if (scripts)
            {
                // The page's two grids build their cells from one template, as the prefab's do.
                GameObject template = Cell(page, "Template", 0, 0);
                template.SetActive(false);
                ItemShopCell cell = template.AddComponent<ItemShopCell>();
                cell.itemSprite = template.transform.Find("Icon").GetComponent<UiSprite>();
                cell.gradeSprite = template.transform.Find("Frame").GetComponent<UiSprite>();
                Grid(page, template, 0, 16, 0f);
                Grid(page, template, 3, 9, -340f);
            }
            else
            {
                for (int i = 0; i < kCells; ++i)
                    Cell(page, "Cell" + i, i % 4 * 76, -(i / 4) * 76);
            }
            GameObject detail = Child(page, "Detail", 500, 0);
            UiLabel name = Label(detail.transform, "Name", "Pistol", 0, 180);
            UiLabel level = Label(detail.transform, "Level", GameLiterals.ItemScreens.LevelPrefix + "1", 0, 150);
            UiLabel price = Label(detail.transform, "Price", "100", 120, 150);
            UiSprite picture = Sprite(detail.transform, "Picture", "icon", -100, 160, 56);
            UiSprite grade = Sprite(detail.transform, "Frame", "frame_green", -100, 160, 72);
            GameObject lines = Child(detail.transform, "Stats", -130, 90);
            var linePrefab = Child(detail.transform, "Line", 0, 0);
            linePrefab.SetActive(false);
            UiLabel lineName = Label(linePrefab.transform, "Name", "Damage", 0, 0);
            UiLabel lineValue = Label(linePrefab.transform, "Value", "12", 200, 0);
            if (scripts)
            {
                ItemStatLine line = linePrefab.AddComponent<ItemStatLine>();
                line.nameLabel = lineName;
                line.valueLabel = lineValue;
                ItemInfoPanel panel = detail.AddComponent<ItemInfoPanel>();
                panel.nameLabel = name;
                panel.levelLabel = level;
                panel.priceLabel = price;
                panel.pictureSprite = picture;
                panel.gradeFrameSprite = grade;
                panel.statList = lines.AddComponent<ItemStatList>();
                panel.statList.linePrefab = linePrefab;
                panel.SetItem(bag.shopLists[0][0].data);
            }
            else
            {
                // As many lines as the stat list makes for the shown item.
                var made = new List<ItemStatList.Line>();
                ItemData shown = bag.shopLists[0][0].data;
                ItemStatList.BuildLines(shown, ItemStatList.CompareItemFor(shown), made);
                for (int i = 0; i < made.Count; ++i)
                {
                    GameObject copy = Child(lines.transform, ItemStatList.RowName((byte)i), 0, -18 * i);
                    Label(copy.transform, "Name", "Damage", 0, 0);
                    Label(copy.transform, "Value", "12", 200, 0);
                }
            }
            for (int kind = 1; kind <= 8; ++kind)
            {
                GameObject row = Child(page, "Kind" + kind, 0, -420 - 30 * kind);
                UiLabel count = Label(row.transform, "Count", "0/0", 0, 0);
                Sprite(row.transform, "Buy", "button_normal", 120, 0, 40);
                UiLabel bundle = Label(row.transform, "Bundle", "36", 100, 0);
                UiLabel cost = Label(row.transform, "Price", "2", 140, 0);
                if (!scripts)
                    continue;
                KindStockLabel stock = row.AddComponent<KindStockLabel>();
                stock.stockLabel = count;
                stock.kind = kind;
                KindBuyButton buy = row.AddComponent<KindBuyButton>();
                buy.bundleLabel = bundle;
                buy.priceLabel = cost;
                buy.kind = kind;
            }
            GameObject refill = Child(page, "Refill", 300, -500);
            Sprite(refill.transform, "Icon", "button_normal", 0, 0, 48);
            UiLabel refillPrice = Label(refill.transform, "Price", "0", 0, 0);
            if (scripts)
            {
                refill.AddComponent<RefillAllButton>().priceLabel = refillPrice;
            }
        }

        public static void MakeGame() { MakePage(true); }
        public static void MakeWidgetsOnly() { MakePage(false); }

        public static int UploadCount()
        {
            return s_Panel.uploadCount;
        }

        // The widgets the page's panel draws: the two pages are to hold as many.
        public static int WidgetCount()
        {
            return s_Panel.widgets.Count;
        }

        public static void DestroyAll()
        {
            // The page's objects before the panel: a panel deactivated with its object would move
            // its draw calls while the hierarchy is being deactivated.
            Transform page = s_Panel.transform;
            for (int i = page.childCount - 1; i >= 0; --i)
                if (page.GetChild(i).GetComponent<UiDrawCall>() == null)
                    Object.DestroyImmediate(page.GetChild(i).gameObject);
            Object.DestroyImmediate(s_Panel);
            for (int i = s_Kit.made.Count - 1; i >= 0; --i)
                if (s_Kit.made[i] != null)
                    Object.DestroyImmediate(s_Kit.made[i]);
            s_Kit.made.Clear();
        }
    }
}
