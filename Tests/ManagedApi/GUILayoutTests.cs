using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The layout tree: measuring and placing passes of entries and groups, options, scroll groups.
    public static class GUILayoutTests
    {
        static GUIStyle StyleWithMargin(int all)
        {
            GUIStyle style = new GUIStyle();
            style.margin = new RectOffset(all, all, all, all);
            return style;
        }

        static GUILayoutGroup Horizontal(params GUILayoutEntry[] children)
        {
            GUILayoutGroup group = new GUILayoutGroup();
            group.isVertical = false;
            foreach (GUILayoutEntry child in children)
                group.Add(child);
            return group;
        }

        static GUILayoutOption Option(GUILayoutOptionType type, object value)
        {
            return new GUILayoutOption(type, value);
        }

        public static void StylelessGroupsPassTheirChildrensMarginsOutward()
        {
            GUIStyle label = StyleWithMargin(4);
            GUILayoutGroup row = Horizontal(new GUILayoutEntry(50, 50, 20, 20, label), new GUILayoutEntry(50, 50, 30, 30, label));
            row.CalcWidth();
            Assert.Exactly(104f, row.childMinWidth, "children side by side with the larger margin between them");
            Assert.Exactly(104f, row.minWidth, "no padding: the group is as wide as its children");
            Assert.Equal(4, row.margin.left, "own left margin from the first child");
            Assert.Equal(4, row.margin.right, "own right margin from the last child");
            row.CalcHeight();
            Assert.Exactly(30f, row.minHeight, "side by side: the tallest child, its margins not added");
            Assert.Exactly(30f, row.maxHeight, "maximum height likewise");

            GUILayoutGroup column = new GUILayoutGroup();
            column.Add(new GUILayoutEntry(10, 10, 10, 10, StyleWithMargin(4)));
            column.Add(new GUILayoutEntry(10, 10, 10, 10, StyleWithMargin(8)));
            column.CalcWidth();
            Assert.Equal(4, column.margin.left, "stacked: the smallest left margin of the children");
        }

        public static void PaddedGroupsTakeTheLargerOfPaddingAndMargin()
        {
            GUIStyle label = StyleWithMargin(4);
            GUIStyle padded = new GUIStyle();
            padded.padding = new RectOffset(10, 2, 0, 0);
            GUILayoutGroup row = Horizontal(new GUILayoutEntry(50, 50, 20, 20, label), new GUILayoutEntry(50, 50, 20, 20, label));
            row.style = padded;
            row.CalcWidth();
            Assert.Exactly(118f, row.minWidth, "10 of padding left, the margin 4 right");
            Assert.Equal(0, row.margin.left, "a styled group keeps its style's margin");
            Assert.Equal(0, row.margin.right, "on both sides");
        }

        public static void SpaceBeyondTheMaximaGoesToStretchingChildren()
        {
            GUILayoutEntry a = new GUILayoutEntry(50, 100, 10, 10, GUIStyle.none);
            GUILayoutEntry b = new GUILayoutEntry(50, 100, 10, 10, GUIStyle.none);
            a.stretchWidth = 1;
            b.stretchWidth = 1;
            GUILayoutGroup row = Horizontal(a, b);
            row.CalcWidth();
            row.SetHorizontal(0, 300);
            Assert.Exactly(0f, a.rect.x, "first child at the start");
            Assert.Exactly(150f, a.rect.width, "maximum 100 plus half of the 100 beyond the maxima");
            Assert.Exactly(150f, b.rect.x, "second child after the first");
            Assert.Exactly(150f, b.rect.width, "the same share");

            // Between the minima and the maxima every child gets the same fraction.
            GUILayoutEntry c = new GUILayoutEntry(50, 100, 10, 10, GUIStyle.none);
            GUILayoutEntry d = new GUILayoutEntry(20, 40, 10, 10, GUIStyle.none);
            GUILayoutGroup tight = Horizontal(c, d);
            tight.CalcWidth();
            tight.SetHorizontal(0, 105);
            Assert.Exactly(75f, c.rect.width, "half way from 50 to 100");
            Assert.Exactly(30f, d.rect.width, "half way from 20 to 40");
        }

        public static void OptionsApplyInOrderAndCheckTheirKind()
        {
            var cases = new[]
            {
                new { options = new[] { Option(GUILayoutOptionType.MaxWidth, 20f), Option(GUILayoutOptionType.MinWidth, 40f) }, min = 40f, max = 40f, stretch = 0 },
                new { options = new[] { Option(GUILayoutOptionType.MinWidth, 40f), Option(GUILayoutOptionType.MaxWidth, 20f) }, min = 20f, max = 20f, stretch = 0 },
                new { options = new[] { Option(GUILayoutOptionType.FixedWidth, 70f) }, min = 70f, max = 70f, stretch = 0 },
                new { options = new[] { Option(GUILayoutOptionType.StretchWidth, 3), Option((GUILayoutOptionType)9, "ignored") }, min = 10f, max = 10f, stretch = 3 },
            };
            for (int i = 0; i < cases.Length; ++i)
            {
                GUILayoutEntry e = new GUILayoutEntry(10, 10, 10, 10, GUIStyle.none, cases[i].options);
                Assert.Exactly(cases[i].min, e.minWidth, "case " + i + ": minWidth");
                Assert.Exactly(cases[i].max, e.maxWidth, "case " + i + ": maxWidth");
                Assert.Equal(cases[i].stretch, e.stretchWidth, "case " + i + ": stretchWidth");
            }
            Assert.Throws<InvalidCastException>(() => new GUILayoutEntry(0, 0, 0, 0, GUIStyle.none,
                new[] { Option(GUILayoutOptionType.MinWidth, 40) }), "an integer where a float is expected");
            Assert.Throws<NullReferenceException>(() => new GUILayoutEntry(0, 0, 0, 0, null, new GUILayoutOption[0]),
                "the options constructor takes no null style");

            GUILayoutGroup group = new GUILayoutGroup();
            group.ApplyOptions(new[] { Option(GUILayoutOptionType.Spacing, 6) });
            Assert.Exactly(6f, group.spacing, "spacing is a group option");
        }

        public static void GetNextReturnsChildrenInOrderThenFails()
        {
            GUILayoutEntry[] children =
            {
                new GUILayoutEntry(1, 1, 1, 1, GUIStyle.none), new GUILayoutEntry(2, 2, 2, 2, GUIStyle.none),
                new GUILayoutEntry(3, 3, 3, 3, GUIStyle.none),
            };
            GUILayoutGroup group = Horizontal(children);
            for (int i = 0; i < children.Length; ++i)
                Assert.True(ReferenceEquals(children[i], group.GetNext()), "child " + i + " in call order");
            Assert.Throws<ArgumentException>(() => group.GetNext(), "a fourth request");
            group.ResetCursor();
            Assert.True(ReferenceEquals(children[0], group.GetNext()), "a reset cursor starts over");
        }

        static GUIScrollLayoutGroup ScrollOver(float contentMinWidth, float contentMinHeight)
        {
            GUIScrollLayoutGroup scroll = new GUIScrollLayoutGroup();
            scroll.horizontalScrollbar = new GUIStyle();
            scroll.horizontalScrollbar.fixedHeight = 15;
            scroll.verticalScrollbar = new GUIStyle();
            scroll.Add(new GUILayoutEntry(contentMinWidth, contentMinWidth, contentMinHeight, contentMinHeight, GUIStyle.none));
            return scroll;
        }

        public static void ScrollGroupsAskLittleAndScrollWhatDoesNotFit()
        {
            GUIScrollLayoutGroup narrow = ScrollOver(500, 10);
            narrow.CalcWidth();
            Assert.Exactly(32f, narrow.minWidth, "a scrollable axis asks for at most 32");
            narrow.SetHorizontal(0, 200);
            Assert.True(narrow.needsHorizontalScrollbar, "500 of content in 200 scrolls");
            Assert.Exactly(500f, narrow.clientWidth, "the content keeps its width");
            Assert.Exactly(200f, narrow.rect.width, "the view keeps the given width");
            narrow.CalcHeight();
            Assert.Exactly(10f, narrow.calcMinHeight, "content height measured without the bar");
            Assert.Exactly(25f, narrow.minHeight, "the bar's height is reserved below");

            GUIScrollLayoutGroup wide = ScrollOver(500, 10);
            wide.CalcWidth();
            wide.SetHorizontal(0, 600);
            Assert.True(!wide.needsHorizontalScrollbar, "600 fits");
            Assert.Exactly(600f, wide.clientWidth, "the content gets the whole view");

            GUIScrollLayoutGroup fixedWidth = ScrollOver(100, 10);
            fixedWidth.ApplyOptions(new[] { Option(GUILayoutOptionType.MinWidth, 80f) });
            fixedWidth.CalcWidth();
            Assert.Exactly(80f, fixedWidth.minWidth, "the option decides the minimum");
            Assert.Exactly(80f, fixedWidth.maxWidth, "the option raised the maximum to it");
            Assert.Equal(0, fixedWidth.stretchWidth, "and stopped the stretch");

            GUIScrollLayoutGroup tall = ScrollOver(100, 400);
            tall.verticalScrollbar.margin.left = 12;
            tall.CalcWidth();
            tall.SetHorizontal(0, 300);
            tall.CalcHeight();
            tall.SetVertical(0, 300);
            Assert.Exactly(400f, tall.clientHeight, "the content keeps its height");
            Assert.Exactly(288f, tall.clientWidth, "the width was redone beside the vertical bar");
            Assert.Exactly(300f, tall.rect.width, "the view keeps its width");
            Assert.Exactly(300f, tall.rect.height, "and its height");
        }

        public static void ForcedWordWrapHeightsIgnoreTheWidth()
        {
            GUIStyle wrapping = new GUIStyle();
            wrapping.wordWrap = true;
            GUIWordWrapLayoutEntry forced = new GUIWordWrapLayoutEntry(wrapping, new GUIContent("some words"),
                new[] { Option(GUILayoutOptionType.MinHeight, 30f) });
            forced.SetHorizontal(0, 7);
            forced.CalcHeight();
            Assert.Exactly(30f, forced.minHeight, "forced minimum");
            Assert.Exactly(30f, forced.maxHeight, "the option raised the maximum to the minimum");
        }

        public static void SpacerStyleIsSharedAndNeverStretches()
        {
            GUIStyle spacer = GUILayoutUtility.spacerStyle;
            spacer.stretchWidth = true;
            Assert.True(ReferenceEquals(spacer, GUILayoutUtility.spacerStyle), "one shared style");
            Assert.True(!GUILayoutUtility.spacerStyle.stretchWidth, "every read resets the stretch");
        }

        public static void LayoutCachesAreKeptPerBehaviourAndPerWindow()
        {
            var script = GUILayoutUtility.SelectCache(7001, false);
            var window = GUILayoutUtility.SelectCache(7001, true);
            var other = GUILayoutUtility.SelectCache(7002, false);
            Assert.True(!ReferenceEquals(script, window), "a window and a behaviour of the same id differ");
            Assert.True(!ReferenceEquals(script, other), "two behaviours differ");
            Assert.True(ReferenceEquals(script, GUILayoutUtility.SelectCache(7001, false)), "a cache is kept");
            Assert.True(ReferenceEquals(script.topLevel, GUILayoutUtility.current.topLevel), "current copies the selected tree");
            Assert.True(!ReferenceEquals(script, GUILayoutUtility.current), "as a separate working object");
            Assert.Throws<ArgumentException>(() => GUILayoutUtility.CreateGroup(typeof(GUILayoutEntry)), "only groups");
            Assert.True(GUILayoutUtility.CreateGroup(typeof(GUIScrollLayoutGroup)) is GUIScrollLayoutGroup, "derived groups");
        }

        public static void AreasKeepTheSizeTheyAskedFor()
        {
            GUILayoutGroup area = new GUILayoutGroup();
            area.minWidth = area.maxWidth = 300;
            area.Add(new GUILayoutEntry(500, 500, 10, 10, GUIStyle.none));
            GUILayoutUtility.LayoutArea(area);
            Assert.Exactly(300f, area.rect.width, "the area's own range wins over its children");
        }
    }
}
