using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The stat lines made as objects: names, texts, the rebuild, and item data whose element stat
    // lies outside the factor tables.
    public static class ItemStatListTests
    {
        static ItemStatList Make(GameObject root)
        {
            var prefab = new GameObject("LinePrefab");
            prefab.transform.parent = root.transform;
            prefab.SetActive(false);
            ItemStatLine line = prefab.AddComponent<ItemStatLine>();
            line.nameLabel = prefab.AddComponent<UiLabel>();
            var value = new GameObject("Value");
            value.transform.parent = prefab.transform;
            line.valueLabel = value.AddComponent<UiLabel>();
            var listObject = new GameObject("Lines");
            listObject.transform.parent = root.transform;
            ItemStatList list = listObject.AddComponent<ItemStatList>();
            list.linePrefab = prefab;
            return list;
        }

        static ItemData Item(int section, params float[] stats)
        {
            var d = new ItemData { bagSection = section, kind = 1 };
            for (int i = 0; i < stats.Length; ++i)
                d.stats.Add(new ItemStat(i, stats[i]));
            return d;
        }

        static float[] Stats(params float[] pairs)
        {
            var s = new float[18];
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                s[(int)pairs[i]] = pairs[i + 1];
            return s;
        }

        public static void LinesAreMadeAndRebuiltFromNothing()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            SaveFixture.NewCharacter("Stats");
            var root = new GameObject("StatRoot");
            try
            {
                ItemStatList list = Make(root);
                list.Show(Item(3, Stats(0, 5f, 1, 2f, 2, 0.5f)));
                Transform t = list.transform;
                Assert.Equal(3, t.childCount, "three lines of a category-3 item");
                ItemStatLine first = t.GetChild(0).GetComponent<ItemStatLine>();
                Assert.True(t.GetChild(0).name == "Line00" && t.GetChild(0).gameObject.activeSelf, "named by row, active");
                Assert.Equal(LocalizationManager.Instance.GetText("itemscreen.stat.third0"), first.nameLabel.text, "the stat's name");
                Assert.Equal(GameLiterals.ItemScreens.BetterOpen + "5" + GameLiterals.ItemScreens.OutcomeClose, first.valueLabel.text, "better than nothing worn");
                EngineHost.RunFrame(0.1f);
                list.Show(null);
                EngineHost.RunFrame(0.1f);
                Assert.Equal(0, t.childCount, "null leaves the list empty");
            }
            finally
            {
                Object.DestroyImmediate(root);
            }
        }

        // Three 100 x 20 lines in a list clipped to two of them, laid out by a one-column grid and
        // scrolled by the kit's draggable panel or the game's; the line prefab stands 100 above,
        // where new lines appear.
        public static void ANewItemsLinesAreLaidOutBeforeTheViewGoesBackToTheTop()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            SaveFixture.NewCharacter("Stats");
            foreach (bool kit in new[] { true, false })
            {
                var root = new GameObject("StatRoot");
                try
                {
                    ItemStatList list = Make(root);
                    GameObject prefab = list.linePrefab;
                    prefab.transform.localPosition = new Vector3(0, 100, 0);
                    var box = new GameObject("Box");
                    box.transform.parent = prefab.transform;
                    box.transform.localScale = new Vector3(100, 20, 1);
                    box.AddComponent<UiSprite>();
                    GameObject go = list.gameObject;
                    UiPanel panel = go.AddComponent<UiPanel>();
                    panel.clipping = UiPanel.Clipping.HardClip;
                    panel.clipRange = new Vector4(0, -10, 100, 40);
                    UiGrid grid = go.AddComponent<UiGrid>();
                    grid.maxPerLine = 1;
                    grid.cellHeight = 20;
                    string which = kit ? "the kit's panel: " : "the game's panel: ";
                    System.Func<Bounds> lines;
                    System.Action toBottom;
                    if (kit)
                    {
                        UiDraggablePanel drag = go.AddComponent<UiDraggablePanel>();
                        drag.scale = new Vector3(0, 1, 0);
                        lines = () => { drag.UpdateScrollbars(true); return drag.bounds; };
                        toBottom = () => drag.SetDragAmount(0, 1, true);
                    }
                    else
                    {
                        DragPanel drag = go.AddComponent<DragPanel>();
                        drag.scale = new Vector3(0, 1, 0);
                        lines = () => { drag.UpdateScrollBars(true); return drag.Bounds; };
                        toBottom = () => { drag.UpdateScrollBars(true); drag.SetDragAmount(0, 1, true); };
                    }
                    EngineHost.RunFrame(0.1f);
                    ItemData item = Item(3, Stats(0, 5f, 1, 2f, 2, 0.5f));
                    list.Show(item);
                    toBottom();
                    Assert.Near(lines().min.y, ClipEdge(panel, -1), 1e-3f, which + "at the bottom");
                    list.Show(item);
                    Assert.Equal("0 -20 -40", Rows(list.transform), which + "the new lines laid out at once, in the old ones' cells");
                    Assert.Near(lines().max.y, ClipEdge(panel, 1), 1e-3f, which + "the view at the top of the lines where they stand");
                }
                finally
                {
                    Object.DestroyImmediate(root);
                }
            }
        }

        // The clip range's top (side 1) or bottom (-1) in the panel's space.
        static float ClipEdge(UiPanel panel, int side)
        {
            return panel.clipRange.y + side * panel.clipRange.w * 0.5f;
        }

        static string Rows(Transform list)
        {
            var ys = new List<string>();
            for (int i = 0; i < list.childCount; ++i)
                if (list.GetChild(i).GetComponent<ItemStatLine>() != null && list.GetChild(i).gameObject.activeSelf)
                    ys.Add(list.GetChild(i).localPosition.y.ToString(System.Globalization.CultureInfo.InvariantCulture));
            return string.Join(" ", ys.ToArray());
        }

        public static void AnElementStatOutsideTheTablesIsLeftOutWithOneError()
        {
            var lines = new List<ItemStatList.Line>();
            List<string> errors = SaveFixture.Errors(() =>
                ItemStatList.BuildLines(Item(1, Stats(0, 40f, 11, 9f, 12, 3f)), Item(1, Stats(0, 30f, 12, 12f)), lines));
            var keys = new List<string>();
            foreach (ItemStatList.Line line in lines)
                keys.Add(line.key.Substring(GameLiterals.ItemScreens.StatName.Length));
            Assert.Equal("base base rate reload spread recoil s7", string.Join(" ", keys.ToArray()),
                         "element 9, and a worn level 12, leave out their element lines; the base lines stay");
            Assert.Equal(1, errors.Count, "one error for the item");
        }
    }
}
