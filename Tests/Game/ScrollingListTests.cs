using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The scrolling text list over a label of the fixture font (20-pixel lines), three lines high
    // unless said otherwise, with a scroll bar.
    public static class ScrollingListTests
    {
        static ScrollingTextList Make(KitScene scene, float maxHeight, out UiScrollBar bar)
        {
            UiLabel label = scene.Label("Lines", scene.MakeFont("F"), "", 1, Vector3.zero);
            GameObject barObject = scene.Child("Bar", Vector3.zero, Vector3.one);
            bar = barObject.AddComponent<UiScrollBar>();
            GameObject thumb = scene.Child("Thumb", Vector3.zero, Vector3.one);
            thumb.transform.parent = barObject.transform;
            bar.foreground = thumb.AddComponent<UiSprite>();
            ScrollingTextList list = label.gameObject.AddComponent<ScrollingTextList>();
            list.textLabel = label;
            list.maxHeight = maxHeight;
            list.scrollBar = bar;
            return list;
        }

        public static void DragsAndPagesScrollWithinTheLines()
        {
            using (var scene = new KitScene())
            {
                UiScrollBar bar;
                ScrollingTextList list = Make(scene, 60f, out bar);
                list.dragEnabled = true;
                list.pageScrollEnabled = true;
                for (int i = 0; i < 7; ++i)
                    list.Add("p" + i);
                Assert.True(list.CanScroll() && !list.atEnd, "7 lines in 3 scroll, the end not shown");
                list.Drag(new Vector2(0f, -10f));
                Assert.Equal(0f, list.scrollValue, "dragging down past the first line stops at 0");
                list.Drag(new Vector2(0f, 4f));
                Assert.Equal(2f, list.scrollValue, "4 pixels at 2 a line scroll 2 lines");
                Assert.Equal(0.5f, bar.value, "the bar at 2 of 4 hidden lines");
                list.PageScroll();
                Assert.True(list.scrollValue == 4f && list.atEnd && bar.value == 1f, "a page shows the end");
                list.pageScrollEnabled = false;
                list.Drag(new Vector2(0f, -8f));
                Assert.True(list.atEnd, "without page scrolling the flag is not kept");
                list.PageScroll();
                Assert.Equal(0f, list.scrollValue, "nor does a page scroll");
            }
        }

        public static void TheBarFadesWhileTouchedAndNeverWithoutAHeight()
        {
            using (var scene = new KitScene())
            {
                UiScrollBar bar;
                ScrollingTextList list = Make(scene, 60f, out bar);
                list.showScrollBar = ScrollingTextList.BarShow.WhileTouched;
                for (int i = 0; i < 7; ++i)
                    list.Add("p" + i);
                EngineHost.RunFrame(0.1f);
                Assert.Equal(0f, bar.alpha, "hidden until touched");
                list.Press(true);
                EngineHost.RunFrame(0.1f);
                EngineHost.RunFrame(0.1f);
                Assert.True(bar.alpha > 0.5f, "fades in at 6 a second: " + bar.alpha);
                list.Press(false);
                EngineHost.RunFrame(0.1f);
                Assert.True(bar.alpha < 1f && bar.alpha > 0.3f, "fades out at 3 a second: " + bar.alpha);

                UiScrollBar open;
                ScrollingTextList unbounded = Make(scene, 0f, out open);
                for (int i = 0; i < 7; ++i)
                    unbounded.Add("q" + i);
                EngineHost.RunFrame(0.1f);
                Assert.True(unbounded.visibleLines == 100000 && !unbounded.CanScroll() && open.alpha == 0f,
                            "without a height all lines show, it never scrolls and the bar stays hidden");
            }
        }
    }
}
