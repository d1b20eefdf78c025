using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Two 100 x 20 rows that fit a DragPanel clipped to 100 x 100 around the world origin, which
    // puts them at its top (the first row's centre at 40), pulled down by the rig's finger from
    // pixel (8, 48) (world (0, 40)) at time scale 0: the lobby's room list with few rooms, pulled
    // to refresh.
    public static class DragPanelPullTests
    {
        static DragPanel Make(WidgetRig rig, DragPanel.DragEffect effect)
        {
            rig.runScripts = true;
            Time.timeScale = 0;
            GameObject go = rig.ClippedRows<DragPanelContents>("List", new Vector2(100, 100), 2, 0);
            DragPanel drag = go.AddComponent<DragPanel>();
            drag.dragEffect = effect;
            drag.scale = new Vector3(0, 1, 0);
            rig.Steps(2);
            return drag;
        }

        const float kRest = 40f;

        static void PullDown(WidgetRig rig, float by)
        {
            const float from = 8 + kRest;
            rig.Down(8, from);
            for (float y = from - 10; y >= from - by; y -= 10)
                rig.Move(8, y);
            rig.Up(8, from - by);
        }

        public static void AListThatFitsIsPulledAndSpringsBackOnlyWhereItSprings()
        {
            using (var rig = new WidgetRig())
            {
                DragPanel drag = Make(rig, DragPanel.DragEffect.MomentumAndSpring);
                Assert.Near(kRest, drag.transform.localPosition.y, 1e-3f, "at the top");
                PullDown(rig, 80);
                float pulled = kRest - drag.transform.localPosition.y;
                Assert.True(pulled > 50f, "two rows that fit follow the finger down: " + pulled);
                rig.Steps(30);
                Assert.Near(kRest, drag.transform.localPosition.y, 0.5f, "and spring back to the top within a second");
                Assert.Near(-kRest, drag.panel.clipRange.y, 0.5f, "the clip range with them");
            }
            using (var rig = new WidgetRig())
            {
                DragPanel drag = Make(rig, DragPanel.DragEffect.Momentum);
                PullDown(rig, 80);
                Assert.Exactly(kRest, drag.transform.localPosition.y, "without a spring a list that fits stays put");
            }
        }
    }
}
