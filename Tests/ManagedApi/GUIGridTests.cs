using System;
using GameScripts;
using TarneEngine;

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // Toolbars and selection grids: their cell layout, their press and release, and their drawing.
    public static class GUIGridTests
    {
        const int kMouseDown = 0, kMouseUp = 1, kRepaint = 7;

        static GUIStyle WithMargin(int left, int right, int top, int bottom)
        {
            GUIStyle style = new GUIStyle();
            style.margin = new RectOffset(left, right, top, bottom);
            return style;
        }

        static string Cells(Rect[] cells)
        {
            return string.Join(" ", Array.ConvertAll(cells, c => c.x + "," + c.y + "," + c.width + "," + c.height));
        }

        // Rows wrap at the column count; rounded cells meet edge to edge; margins overlap between
        // neighbours and between rows.
        public static void CellsFillRowsWithRoundedEdgesAndOverlappingMargins()
        {
            GUIStyle plain = new GUIStyle();
            GUIStyle spaced = WithMargin(0, 0, 4, 2);
            GUIStyle gapped = WithMargin(3, 6, 0, 0);
            // rectangle, count, columns, cell width, cell height, style, cells
            object[][] cases = {
                new object[] { new Rect(0f, 0f, 300f, 30f), 3, 3, 100f, 30f, plain, "0,0,100,30 100,0,100,30 200,0,100,30" },
                new object[] { new Rect(0f, 0f, 100f, 30f), 3, 3, 100f / 3f, 30f, plain, "0,0,33,30 33,0,34,30 67,0,33,30" },
                new object[] { new Rect(10f, 20f, 200f, 90f), 5, 2, 100f, 30f, plain,
                               "10,20,100,30 110,20,100,30 10,50,100,30 110,50,100,30 10,80,100,30" },
                new object[] { new Rect(0f, 0f, 100f, 100f), 3, 1, 100f, 30f, spaced, "0,0,100,30 0,34,100,30 0,68,100,30" },
                new object[] { new Rect(0f, 0f, 100f, 10f), 3, 3, 30f, 10f, gapped, "0,0,30,10 36,0,30,10 72,0,30,10" },
            };
            foreach (object[] c in cases)
            {
                GUIStyle s = (GUIStyle)c[5];
                Rect[] cells = GUI.GridCellRects((Rect)c[0], (int)c[1], (int)c[2], (float)c[3], (float)c[4], s, s, s, s, false);
                Assert.Equal((string)c[6], Cells(cells), c[1] + " cells in " + c[2] + " columns over " + c[0]);
            }

            GUIStyle first = WithMargin(0, 5, 0, 0), middle = WithMargin(3, 7, 0, 0), last = WithMargin(9, 0, 0, 0);
            int[][] spacing = { new[] { 1, 0 }, new[] { 2, 9 }, new[] { 3, 5 + 9 }, new[] { 5, 5 + 9 + 7 * 2 } };
            foreach (int[] s in spacing)
                Assert.Equal(s[1], GUI.TotalHorizontalSpacing(s[0], plain, first, middle, last), "spacing of " + s[0] + " columns");
        }

        // A press anywhere in the grid, gaps included, holds it without changing the selection; the
        // release picks the cell nearest to where it happens, even outside the grid.
        public static void AReleaseSelectsTheCellNearestToIt()
        {
            // Three 100-wide cells at x 0, 110 and 220 with 10-pixel gaps in a row of height 30;
            // or five 100 x 30 cells in two columns and three rows over 200 x 90.
            GUIStyle gapped = WithMargin(10, 10, 0, 0), plain = new GUIStyle();
            string[] three = { "", "", "" }, five = { "", "", "", "", "" };
            // press x, press y, release x, release y, selected before, selected after, columns
            float[][] cases = {
                new[] { 105f, 15f, 105f, 15f, 2f, 0f, 3f },   // in the gap: equally near both, the lower wins
                new[] { 150f, 15f, 400f, 15f, 0f, 2f, 3f },   // released right of the grid
                new[] { 150f, 15f, 108f, 15f, 0f, 1f, 3f },   // released in the gap, nearer the second cell
                new[] { 150f, 15f, -50f, 15f, 2f, 0f, 3f },
                new[] { 330f, 15f, 150f, 15f, 1f, 1f, 3f },   // pressed outside: never held
                new[] { 50f, 75f, 50f, 75f, 0f, 4f, 2f },     // the fifth cell starts the third row
                new[] { 150f, 75f, 150f, 75f, 0f, 3f, 2f },   // beside it, nearest is the fourth above
            };
            foreach (float[] c in cases)
            {
                int selected = (int)c[4];
                bool changed = false;
                bool wide = c[6] == 3f;
                Rect position = wide ? new Rect(0f, 0f, 320f, 30f) : new Rect(0f, 0f, 200f, 90f);
                GUIControlFixture.With(runner => {
                    runner.body = () => {
                        GUI.changed = false;
                        selected = GUI.SelectionGrid(position, selected, wide ? three : five, (int)c[6], wide ? gapped : plain);
                        changed |= GUI.changed;
                    };
                    string label = string.Join(",", Array.ConvertAll(c, f => f.ToString())) + ": ";
                    bool inside = position.Contains(new Vector2(c[0], c[1]));
                    GUIFixture.Send(kMouseDown, c[0], c[1]);
                    Assert.Equal(inside, GUIUtility.hotControl != 0, label + "held");
                    Assert.Equal((int)c[4], selected, label + "the press selects nothing yet");
                    GUIFixture.Send(kMouseUp, c[2], c[3]);
                    Assert.Equal((int)c[5], selected, label + "after the release");
                    Assert.Equal(inside, changed, label + "changed by the release");
                    Assert.Equal(0, GUIUtility.hotControl, label + "let go");
                });
            }
        }

        // No contents: the selection comes back and the grid takes no press. No columns: the
        // runtime's division error. A selection outside the cells stays until a click.
        public static void EmptyGridsZeroColumnsAndOutOfRangeSelections()
        {
            string seen = "";
            GUIControlFixture.With(runner => {
                int outOfRange = 7;
                runner.body = () => {
                    string noted = GUI.Toolbar(new Rect(0f, 0f, 100f, 20f), 4, new GUIContent[0], GUIStyle.none) + " ";
                    try
                    {
                        GUI.SelectionGrid(new Rect(0f, 0f, 100f, 20f), 0, new[] { "a" }, 0, GUIStyle.none);
                        noted += "no error ";
                    }
                    catch (DivideByZeroException)
                    {
                        noted += "divided by zero ";
                    }
                    outOfRange = GUI.SelectionGrid(new Rect(0f, 30f, 100f, 20f), outOfRange, new[] { "a", "b" }, 2, GUIStyle.none);
                    if (Event.current.type != EventType.Layout)
                        seen += noted + outOfRange + " ";
                };
                GUIFixture.Send(kRepaint, -100f, -100f);
                Assert.Equal("4 divided by zero 7 ", seen, "a repaint");
                seen = "";
                GUIFixture.Send(kMouseDown, 10f, 10f);
                Assert.Equal(0, GUIUtility.hotControl, "an empty toolbar takes no press");
                GUIFixture.Send(kMouseDown, 80f, 40f);
                GUIFixture.Send(kMouseUp, 80f, 40f);
                Assert.Equal("4 divided by zero 7 4 divided by zero 7 4 divided by zero 1 ", seen, "until a click on the second cell");
            });
            Assert.Throws<ArgumentException>(() => GUI.SelectionGrid(new Rect(0f, 0f, 10f, 10f), 0, new[] { "a" }, 1, GUIStyle.none),
                                             "outside OnGUI");
        }

        static char Hue(uint pixel)
        {
            return (pixel & 0xFF) > 0x80 ? 'r' : ((pixel >> 16) & 0xFF) > 0x80 ? 'b' : '.';
        }

        // The selected cell is drawn "on" in its place inside the grid, whose cells are placed
        // relative to it; a selection outside the cells draws every cell off.
        public static void TheSelectedCellIsDrawnOnInItsPlace()
        {
            Texture2D red = GUIControlFixture.Solid(Color.red), blue = GUIControlFixture.Solid(Color.blue);
            GUIStyle style = new GUIStyle();
            style.normal.background = blue;
            style.onNormal.background = red;
            ScreenFixture.Install(16, 16);
            try
            {
                // toolbar of three 4-wide cells right of x 4, or grid of 2 x 2 cells over the target;
                // selected; hues along the middle row (x 2, 6, 10, 14), or at the grid's quadrant
                // centres (top left, top right, bottom left, bottom right)
                object[][] cases = {
                    new object[] { true, 1, ".brb" },
                    new object[] { true, 5, ".bbb" },
                    new object[] { false, 3, "bbbr" },
                    new object[] { false, 0, "rbbb" },
                };
                foreach (object[] c in cases)
                {
                    bool toolbar = (bool)c[0];
                    int selected = (int)c[1];
                    string seen = "";
                    GUIControlFixture.With(runner => {
                        runner.body = () => {
                            if (toolbar)
                                GUI.Toolbar(new Rect(4f, 0f, 12f, 16f), selected, new[] { "", "", "" }, style);
                            else
                                GUI.SelectionGrid(new Rect(0f, 0f, 16f, 16f), selected, new[] { "", "", "", "" }, 2, style);
                        };
                        ImmediateFixture.BeginQuads();
                        ImmediateFixture.End();
                        GUIFixture.Send(kRepaint, -100f, -100f);
                        // Pixel rows count from the bottom.
                        int[][] points = toolbar ? new[] { new[] { 2, 8 }, new[] { 6, 8 }, new[] { 10, 8 }, new[] { 14, 8 } }
                                                 : new[] { new[] { 4, 12 }, new[] { 12, 12 }, new[] { 4, 3 }, new[] { 12, 3 } };
                        foreach (int[] p in points)
                            seen += Hue(ImmediateFixture.Pixel(p[0], p[1]));
                    });
                    Assert.Equal((string)c[2], seen, (toolbar ? "toolbar" : "grid") + " selecting " + selected);
                }
            }
            finally
            {
                ScreenFixture.Remove();
                Object.DestroyImmediate(red);
                Object.DestroyImmediate(blue);
            }
        }
    }
}
