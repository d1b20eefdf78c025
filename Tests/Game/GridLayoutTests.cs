using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // A grid of five children made in the order e, c, a, d, b, with 10 x 20 cells.
    public static class GridLayoutTests
    {
        static string Places(UiGrid grid, string names)
        {
            var parts = new System.Collections.Generic.List<string>();
            foreach (char c in names)
            {
                Vector3 p = grid.transform.Find(c.ToString()).localPosition;
                parts.Add(c + "(" + p.x + "," + p.y + ")");
            }
            return string.Join(" ", parts.ToArray());
        }

        public static void ArrangementsLinesHiddenAndSorted()
        {
            HostClock.WarmUp();
            var go = new GameObject("Grid");
            try
            {
                foreach (char c in "ecadb")
                {
                    var child = new GameObject(c.ToString());
                    child.transform.parent = go.transform;
                    child.transform.localPosition = new Vector3(0, 0, 5);
                }
                UiGrid grid = go.AddComponent<UiGrid>();
                grid.cellWidth = 10;
                grid.cellHeight = 20;
                int repositioned = 0;
                grid.onReposition = () => ++repositioned;
                grid.Reposition();
                Assert.True(grid.repositionNow && repositioned == 0, "before its first update it only marks");
                TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Equal("e(0,0) c(10,0) a(20,0) d(30,0) b(40,0)", Places(grid, "ecadb"), "one row in child order");
                Assert.Equal(5f, grid.transform.Find("a").localPosition.z, "depth kept");
                Assert.True(!grid.repositionNow, "done at start");
                grid.sorted = true;
                grid.maxPerLine = 3;
                grid.Reposition();
                Assert.Equal("a(0,0) b(10,0) c(20,0) d(0,-20) e(10,-20)", Places(grid, "abcde"), "sorted, three a row");
                grid.arrangement = UiGrid.Arrangement.Vertical;
                grid.maxPerLine = 2;
                grid.Reposition();
                Assert.Equal("a(0,0) b(0,-20) c(10,0) d(10,-20) e(20,0)", Places(grid, "abcde"), "two a column");
                grid.transform.Find("b").gameObject.SetActive(false);
                grid.repositionNow = true;
                TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Equal("a(0,0) c(0,-20) d(10,0) e(10,-20)", Places(grid, "acde"), "an inactive child takes no cell");
                grid.arrangement = UiGrid.Arrangement.Horizontal;
                grid.maxPerLine = -3;
                grid.Reposition();
                Assert.Equal("a(0,0) c(10,0) d(20,0) e(30,0)", Places(grid, "acde"), "below 0 is one line");
                // A panel on the grid's object puts its draw calls among the children (sorted first).
                var call = new GameObject("_UiDrawCall");
                call.transform.parent = go.transform;
                call.AddComponent<UiDrawCall>();
                grid.Reposition();
                Assert.Equal("a(0,0) c(10,0) d(20,0) e(30,0)", Places(grid, "acde"), "a draw call takes no cell");
                Assert.Equal(6, repositioned, "onReposition each time, the marked one once");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
