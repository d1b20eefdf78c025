using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Tables of sprite children w x h (their local scale), laid out by hand after marking the
    // table started, or by the frames for the start itself.
    public static class TableLayoutOrderTests
    {
        static TableLayout Table(List<Object> made, params string[] names)
        {
            var go = new GameObject("Table");
            made.Add(go);
            TableLayout table = go.AddComponent<TableLayout>();
            foreach (string name in names)
                Child(table, name, 20, 10);
            return table;
        }

        static Transform Child(TableLayout table, string name, float w, float h)
        {
            var child = new GameObject(name);
            child.transform.parent = table.transform;
            child.transform.localScale = new Vector3(w, h, 1);
            child.AddComponent<UiSprite>();
            return child.transform;
        }

        static void Run(System.Action<List<Object>> test)
        {
            var made = new List<Object>();
            try
            {
                test(made);
            }
            finally
            {
                foreach (Object o in made)
                    if (o != null)
                        Object.DestroyImmediate(o);
            }
        }

        // The children's names left to right.
        static string Order(TableLayout table)
        {
            var list = new List<Transform>();
            for (int i = 0; i < table.transform.childCount; ++i)
                list.Add(table.transform.GetChild(i));
            list.Sort((a, b) => a.localPosition.x.CompareTo(b.localPosition.x));
            return string.Join(",", list.ConvertAll(t => t.name).ToArray());
        }

        public static void NumberAndNameOrders()
        {
            Run(made =>
            {
                TableLayout table = Table(made, "2", "10", "1");
                table.started = true;
                table.sorted = true;
                table.sortMode = TableSortMode.ByNumber;
                table.Reposition();
                Assert.Equal("1,2,10", Order(table), "by number");
                table.sortMode = TableSortMode.ByName;
                table.Reposition();
                Assert.Equal("1,10,2", Order(table), "by name");
                table.sortMode = (TableSortMode)7;
                table.Reposition();
                Assert.Equal("2,10,1", Order(table), "another mode keeps hierarchy order");

                Child(table, "x", 20, 10);
                Child(table, "-3", 20, 10);
                table.sortMode = TableSortMode.ByNumber;
                table.Reposition();
                Assert.Equal("-3,1,2,10,x", Order(table), "a name that is no number sorts after the numbers");
                Assert.Equal(0, TableLayout.CompareNumberNames("7", "7"), "equal numbers compare equal");
                Assert.True(TableLayout.CompareNumberNames("a", "b") < 0 && TableLayout.CompareNumberNames("b", "a") > 0, "names by ordinal");
            });
        }

        public static void OneRowWidthsAndSevenInThreeColumns()
        {
            Run(made =>
            {
                TableLayout row = Table(made);
                Child(row, "A", 20, 10);
                Child(row, "B", 40, 10);
                Child(row, "C", 10, 30);
                Transform hidden = Child(row, "D", 50, 10);
                hidden.gameObject.SetActive(false);
                hidden.localPosition = new Vector3(-99, -99, 0);
                row.padding = new Vector2(2, 1);
                row.started = true;
                row.Reposition();
                float[] lefts = { 2, 26, 70 };
                for (int i = 0; i < 3; ++i)
                {
                    Transform t = row.transform.GetChild(i);
                    Assert.Near(lefts[i], t.localPosition.x - t.localScale.x * 0.5f, 1e-3f, t.name + "'s left edge: each cell its width and twice the padding");
                }
                Assert.Equal(new Vector3(-99, -99, 0), hidden.localPosition, "an inactive child is skipped while hideInactive");
                row.hideInactive = false;
                row.Reposition();
                Assert.True(hidden.localPosition.x != -99f, "and laid out without it");

                TableLayout grid = Table(made, "0", "1", "2", "3", "4", "5", "6");
                grid.columns = 3;
                grid.started = true;
                grid.Reposition();
                var ys = new List<float>();
                for (int i = 0; i < 7; ++i)
                    ys.Add(grid.transform.GetChild(i).localPosition.y);
                Assert.True(ys[0] == ys[2] && ys[3] == ys[5] && ys[3] < ys[0] && ys[6] < ys[3], "three rows going down");
                Assert.Exactly(grid.transform.GetChild(0).localPosition.x, grid.transform.GetChild(6).localPosition.x, "the last row's one child in the first column");
            });
        }

        public static void ARepositionBeforeTheStartWaitsForTheFirstFrame()
        {
            Run(made =>
            {
                TableLayout table = Table(made, "A", "B");
                Transform b = table.transform.GetChild(1);
                table.Reposition();
                Assert.True(table.repositionNow && b.localPosition == Vector3.zero, "remembered, nothing moved");
                int heard = 0;
                table.onReposition = () => ++heard;
                EngineHost.RunFrame(0.1f);
                EngineHost.RunFrame(0.1f);
                Assert.True(table.started && b.localPosition.x > 0f, "laid out once started");
                Assert.Equal(1, heard, "the requested layout is announced");
            });
        }
    }
}
