using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // A strip of n 100 x 100 cards under a panel clipped to 100 x 100 around its origin, laid out
    // and wrapped by hand; the view moves by moving the clip.
    public static class LoopingGridWrapTests
    {
        sealed class Strip
        {
            public UiPanel panel;
            public LoopingGrid grid;
            public Transform[] cards;
        }

        static Strip Make(List<Object> made, int n, float cell)
        {
            var go = new GameObject("Strip");
            made.Add(go);
            UiPanel panel = go.AddComponent<UiPanel>();
            panel.clipping = UiPanel.Clipping.HardClip;
            panel.clipRange = new Vector4(0, 0, 100, 100);
            DragPanel drag = go.AddComponent<DragPanel>();
            var gridGo = new GameObject("Grid");
            gridGo.transform.parent = go.transform;
            LoopingGrid grid = gridGo.AddComponent<LoopingGrid>();
            grid.clipPanel = panel;
            grid.dragPanel = drag;
            grid.cellWidth = grid.cellHeight = cell;
            grid.loop = true;
            var cards = new Transform[n];
            for (int i = 0; i < n; ++i)
            {
                var card = new GameObject("Card" + i);
                card.transform.parent = gridGo.transform;
                card.transform.localScale = new Vector3(cell, cell, 1);
                card.AddComponent<UiSprite>();
                card.AddComponent<DragPanelContents>();
                cards[i] = card.transform;
            }
            grid.Collect();
            grid.Reposition();
            return new Strip { panel = panel, grid = grid, cards = cards };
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

        static string Xs(Strip s)
        {
            var xs = new List<string>();
            foreach (Transform t in s.cards)
                xs.Add(t.localPosition.x.ToString());
            return string.Join(",", xs.ToArray());
        }

        static void View(Strip s, float x)
        {
            Vector4 clip = s.panel.clipRange;
            clip.x = x;
            s.panel.clipRange = clip;
        }

        public static void OneItemWrapsPerStepAtEitherEnd()
        {
            Run(made =>
            {
                Strip s = Make(made, 5, 100);
                Assert.Equal("0,100,200,300,400", Xs(s), "one line of cells");
                Assert.True(s.grid.loopActive && s.grid.Count == 5, "five items that can wrap");
                Assert.Equal(500f, s.grid.contentRect.z, "content length five cells");
                s.grid.WrapStep(true);
                Assert.Equal("0,100,200,300,400", Xs(s), "the view inside the strip: nothing moves");
                View(s, -1000);
                s.grid.WrapStep(true);
                Assert.Equal("0,100,200,300,-100", Xs(s), "a view far to the left: one item moves");
                s.grid.WrapStep(true);
                Assert.Equal("0,100,200,-200,-100", Xs(s), "and one more the next step");
                View(s, 1000);
                s.grid.WrapStep(true);
                Assert.Equal("0,100,200,300,-100", Xs(s), "to the right: the first goes after the last");
            });
        }

        public static void ShortStripsDoNotLoopAndLayoutRules()
        {
            Run(made =>
            {
                Strip one = Make(made, 1, 100);
                Assert.True(!one.grid.loopActive, "one item never wraps");
                Strip two = Make(made, 2, 50);
                Assert.True(!two.grid.loopActive, "contents no longer than the view + 10 do not wrap");

                Strip lines = Make(made, 5, 100);
                lines.grid.maxPerLine = 2;
                lines.cards[1].gameObject.SetActive(false);
                lines.cards[1].localPosition = new Vector3(7, 7, 0);
                lines.grid.Reposition();
                Assert.Equal(new Vector3(7, 7, 0), lines.cards[1].localPosition, "an inactive child keeps its place");
                Assert.Equal(new Vector3(0, -100, 0), lines.cards[3].localPosition, "two a line, skipping the inactive");
                lines.grid.arrangement = 1;
                lines.grid.maxPerLine = 0;
                lines.grid.Reposition();
                Assert.Equal(new Vector3(0, -300, 0), lines.cards[4].localPosition, "vertical, maxPerLine 0: one column");
            });
        }
    }
}
