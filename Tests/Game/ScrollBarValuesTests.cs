using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A scroll bar whose background spans pixels 10..110 (or, vertical, 10..110 upwards), touched
    // through the widget camera.
    public static class ScrollBarValuesTests
    {
        static UiSprite Part(WidgetRig rig, GameObject parent, string name, float z)
        {
            GameObject go = rig.Box(name, 60, 60, 1, 1, z);
            go.transform.parent = parent.transform;
            return go.AddComponent<UiSprite>();
        }

        static UiScrollBar Make(WidgetRig rig, UiScrollBar.Direction direction)
        {
            GameObject go = rig.Keep(new GameObject("Bar"));
            go.layer = WidgetRig.UiLayer;
            UiSprite back = Part(rig, go, "Back", 0);
            UiSprite bar = Part(rig, go, "Fore", -1);
            bool horizontal = direction == UiScrollBar.Direction.Horizontal;
            back.cachedTransform.localScale = horizontal ? new Vector3(100, 20, 1) : new Vector3(20, 100, 1);
            bar.cachedTransform.localScale = back.cachedTransform.localScale;
            UiScrollBar scrollBar = go.AddComponent<UiScrollBar>();
            scrollBar.background = back;
            scrollBar.foreground = bar;
            scrollBar.direction = direction;
            scrollBar.barSize = 0.25f;
            return scrollBar;
        }

        // The bar's ends in pixels along its direction.
        static Vector2 Ends(UiScrollBar s)
        {
            Transform t = s.foreground.cachedTransform;
            bool horizontal = s.direction == UiScrollBar.Direction.Horizontal;
            float centre = (horizontal ? t.position.x : t.position.y) + 8;
            float half = (horizontal ? t.localScale.x : t.localScale.y) / 2;
            return new Vector2(centre - half, centre + half);
        }

        public static void ValueAndSizePlaceTheBar()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiScrollBar h = Make(rig, UiScrollBar.Direction.Horizontal);
                int changes = 0;
                h.onChange = s => ++changes;
                rig.Step();
                Assert.Near(new Vector3(10, 35, 0), (Vector3)Ends(h), 1e-3f, "value 0: the bar at the left end");
                h.value = 1f;
                Assert.Near(new Vector3(85, 110, 0), (Vector3)Ends(h), 1e-3f, "value 1: at the right end");
                h.value = 7f;
                Assert.Exactly(1f, h.value, "clamped");
                h.barSize = 0.5f;
                Assert.Near(new Vector3(60, 110, 0), (Vector3)Ends(h), 1e-3f, "a bigger bar");
                Assert.Equal(2, changes, "a change each time something moved");
                h.alpha = 0.5f;
                Assert.True(h.background.alpha == 0.5f && h.foreground.alpha == 0.5f, "alpha for every widget under it");
            }
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiScrollBar v = Make(rig, UiScrollBar.Direction.Vertical);
                rig.Step();
                Assert.Near(new Vector3(85, 110, 0), (Vector3)Ends(v), 1e-3f, "vertical value 0: at the top");
                v.value = 1f;
                Assert.Near(new Vector3(10, 35, 0), (Vector3)Ends(v), 1e-3f, "value 1: at the bottom");
            }
        }

        public static void TouchesMoveTheValue()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiScrollBar h = Make(rig, UiScrollBar.Direction.Horizontal);
                rig.Step();
                rig.Tap(85, 60);
                Assert.Near(62.5f / 75f, h.value, 1e-3f, "a tap on the background centres the bar on it");
                h.value = 0f;
                rig.Down(20, 60);
                rig.Move(65, 60);
                rig.Up(65, 60);
                Assert.Near(0.6f, h.value, 1e-3f, "a drag of 45 pixels moves the bar by 45 of its 75");
                rig.Down(50, 60);
                rig.Move(200, 60);
                rig.Up(200, 60);
                Assert.Exactly(1f, h.value, "dragged past the end: 1");
                h.alpha = 0f;
                rig.Tap(20, 60);
                Assert.Exactly(1f, h.value, "faded out it takes no touch");
                h.alpha = 1f;
                rig.Tap(20, 60);
                Assert.Exactly(0f, h.value, "shown again it does");
            }
        }
    }
}
