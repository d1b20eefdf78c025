using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Ten 100 x 20 rows under a springing DragPanel that does not snap, clipped to three of them
    // (the first row at the view's top, 140 units of the list below it), with a vertical scroll bar
    // beside it: the item detail's stat list with its step buttons and bar, at time scale 0.
    public static class DragPanelStepTests
    {
        const float kTop = 20f;
        const float kHidden = 140f;

        static DragPanel Make(WidgetRig rig, out UiScrollBar bar)
        {
            rig.runScripts = true;
            Time.timeScale = 0;
            GameObject go = rig.ClippedRows<DragPanelContents>("List", new Vector2(100, 60), 10, kTop);
            DragPanel drag = go.AddComponent<DragPanel>();
            drag.scale = new Vector3(0, 1, 0);
            drag.scrollWheelFactor = 180;
            GameObject barGo = rig.Keep(new GameObject("Bar"));
            barGo.layer = WidgetRig.UiLayer;
            barGo.transform.position = new Vector3(60, 0, 0);
            bar = barGo.AddComponent<UiScrollBar>();
            bar.direction = UiScrollBar.Direction.Vertical;
            bar.background = Sprite(barGo, "Back");
            bar.foreground = Sprite(barGo, "Thumb");
            drag.verticalScrollBar = bar;
            rig.Steps(2);
            return drag;
        }

        static UiSprite Sprite(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.layer = WidgetRig.UiLayer;
            go.transform.parent = parent.transform;
            go.transform.localPosition = Vector3.zero;
            go.transform.localScale = new Vector3(8, 60, 1);
            return go.AddComponent<UiSprite>();
        }

        static float Down(DragPanel drag)
        {
            return drag.transform.localPosition.y - drag.startPosition.y;
        }

        // Without the snap a step still moves the list, counts itself and takes the bar along; a
        // step past the top springs back to it.
        public static void StepsMoveAListThatDoesNotSnapAndTheBarFollows()
        {
            using (var rig = new WidgetRig())
            {
                UiScrollBar bar;
                DragPanel drag = Make(rig, out bar);
                Assert.Exactly(0f, bar.value, "the bar at the top");
                Assert.Equal(1, drag.ScrollNext(), "next says the step after");
                rig.Steps(45);
                float stepped = Down(drag);
                Assert.True(stepped > 20f && stepped <= kHidden + 0.5f, "a step shows rows further down: " + stepped);
                Assert.Equal(1, drag.CurrentIndex, "the step counted");
                Assert.Near(stepped / kHidden, bar.value, 0.02f, "the bar follows the list");
                drag.ScrollPrevious();
                rig.Steps(45);
                drag.ScrollPrevious();
                rig.Steps(60);
                Assert.Near(0f, Down(drag), 0.5f, "back past the top springs to it");
                Assert.Near(0f, bar.value, 0.02f, "the bar with it");
            }
        }

        // The bar, moved as a finger drags it, sets the list's place along it.
        public static void TheBarSetsTheListsPlace()
        {
            using (var rig = new WidgetRig())
            {
                UiScrollBar bar;
                DragPanel drag = Make(rig, out bar);
                // bar value, the list's distance down
                float[][] cases = { new[] { 1f, kHidden }, new[] { 0.5f, kHidden / 2 }, new[] { 0f, 0f } };
                foreach (float[] c in cases)
                {
                    bar.value = c[0];
                    rig.Steps(2);
                    Assert.Near(c[1], Down(drag), 0.5f, "bar at " + c[0]);
                }
            }
        }
    }
}
