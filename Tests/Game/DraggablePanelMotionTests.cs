using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A list of ten 100 x 20 rows in a panel clipped to 100 x 100 around the world origin (pixels
    // -42..58), dragged up and down through its rows at time scale 0, with a vertical scroll bar.
    public static class DraggablePanelMotionTests
    {
        sealed class List
        {
            public UiDraggablePanel drag;
            public UiPanel panel;
            public UiScrollBar bar;
            public float y { get { return drag.transform.localPosition.y; } }
        }

        static List Make(WidgetRig rig)
        {
            rig.runScripts = true;
            Time.timeScale = 0;
            GameObject go = rig.ClippedRows<UiDragPanelContents>("List", new Vector2(100, 100), 10, 40);
            UiPanel panel = go.GetComponent<UiPanel>();
            GameObject barGo = rig.Keep(new GameObject("Bar"));
            barGo.layer = WidgetRig.UiLayer;
            barGo.transform.position = new Vector3(200, 0, 0);
            var back = new GameObject("Back");
            back.transform.parent = barGo.transform;
            back.transform.localScale = new Vector3(10, 100, 1);
            var fore = new GameObject("Fore");
            fore.transform.parent = barGo.transform;
            fore.transform.localScale = new Vector3(10, 100, 1);
            UiScrollBar bar = barGo.AddComponent<UiScrollBar>();
            bar.background = back.AddComponent<UiSprite>();
            bar.foreground = fore.AddComponent<UiSprite>();
            bar.direction = UiScrollBar.Direction.Vertical;
            UiDraggablePanel drag = go.AddComponent<UiDraggablePanel>();
            drag.scale = new Vector3(0, 1, 0);
            drag.verticalScrollBar = bar;
            rig.Steps(2);
            return new List { drag = drag, panel = panel, bar = bar };
        }

        // Finger 1 from pixel (8, 8) (the world origin) by dy in steps of step pixels.
        static void DragBy(WidgetRig rig, float dy, float step)
        {
            rig.Down(8, 8);
            float y = 8;
            int steps = (int)Math.Ceiling(Math.Abs(dy) / step);
            for (int i = 1; i <= steps; ++i)
            {
                y = 8 + dy * i / steps;
                rig.Move(8, y);
            }
            rig.Up(8, y);
        }

        public static void MomentumCarriesOnAndDecays()
        {
            using (var rig = new WidgetRig())
            {
                List list = Make(rig);
                Assert.Exactly(0f, list.y, "at the top");
                DragBy(rig, 50, 10);
                float released = list.y;
                Assert.True(released >= 45f, "the content followed the finger up: " + released);
                Assert.Exactly(0f, list.drag.transform.localPosition.x, "and not sideways");
                Assert.Near(-released, list.panel.clipRange.y, 1e-3f, "the clip range moved the other way");
                float momentum = list.drag.currentMomentum.magnitude;
                Assert.True(momentum > 0f, "momentum after the release");
                rig.Steps(5);
                Assert.True(list.y > released, "it carries on: " + list.y);
                Assert.True(list.drag.currentMomentum.magnitude < momentum, "slowing");
                rig.Steps(60);
                Assert.Exactly(0f, list.drag.currentMomentum.magnitude, "stopped after 2 s");
                float rest = list.y;
                rig.Steps(5);
                Assert.Exactly(rest, list.y, "and stays");
                Assert.True(rest <= 100.001f, "within the list's end: " + rest);
            }
        }

        public static void PastAnEndItSpringsBack()
        {
            using (var rig = new WidgetRig())
            {
                List list = Make(rig);
                DragBy(rig, -300, 30);
                Assert.True(list.y < -100f, "dragged past the top: " + list.y);
                rig.Steps(15);
                Assert.Near(0f, list.y, 1f, "back at the top within 0.5 s");
                rig.Steps(30);
                Assert.Near(0f, list.y, 0.01f, "and settled");
                Assert.Near(0f, list.panel.clipRange.y, 0.01f, "the clip range with it");
                Assert.True(!list.drag.GetComponent<UiSpringPanel>().enabled, "the spring done");

                DragBy(rig, 400, 40);
                rig.Steps(45);
                Assert.Near(100f, list.y, 0.01f, "past the bottom end it springs back to it");
            }
        }

        public static void ScrollBarsFollowAndResetReturns()
        {
            using (var rig = new WidgetRig())
            {
                List list = Make(rig);
                Assert.Near(0.5f, list.bar.barSize, 1e-4f, "half the list in view");
                Assert.Exactly(0f, list.bar.value, "at the top");
                list.drag.SetDragAmount(0, 1, true);
                Assert.Near(100f, list.y, 1e-3f, "the drag amount 1: the bottom in view");
                Assert.Near(1f, list.bar.value, 1e-4f, "the bar follows");
                list.bar.value = 0.25f;
                Assert.Near(25f, list.y, 1e-3f, "the bar moves the list");
                list.drag.MoveRelative(new Vector3(0, 30, 0));
                Assert.Near(0.55f, list.bar.value, 1e-4f, "a move shows on the bar");
                list.drag.ResetPosition();
                Assert.Near(0f, list.y, 1e-3f, "reset to the top");
                Assert.Exactly(0f, list.bar.value, "the bar too");
                list.drag.relativePositionOnReset = new Vector2(0, 1);
                list.drag.ResetPosition();
                Assert.Near(100f, list.y, 1e-3f, "reset to where it says");
            }
        }

        // The wheel over a row: factor 20 a unit, away from the player (positive) shows what lies
        // above; it stops at the ends at once, and does nothing at factor 0 or while a finger drags.
        public static void TheWheelStepsTheListWithinItsEnds()
        {
            using (var rig = new WidgetRig())
            {
                List list = Make(rig);
                GameObject row = list.drag.transform.Find("Row3").gameObject;
                row.SendMessage("OnScroll", -1f);
                Assert.Near(0f, list.y, 1e-3f, "factor 0: the wheel is left alone");
                list.drag.scrollWheelFactor = 20;
                row.SendMessage("OnScroll", -1f);
                Assert.Near(20f, list.y, 1e-3f, "one unit towards the player: a row further down");
                Assert.Near(-20f, list.panel.clipRange.y, 1e-3f, "the clip range the other way");
                Assert.Near(0.2f, list.bar.value, 1e-4f, "the bar follows");
                row.SendMessage("OnScroll", -10f);
                Assert.Near(100f, list.y, 1e-3f, "no further than the end");
                row.SendMessage("OnScroll", 2f);
                Assert.Near(60f, list.y, 1e-3f, "away from the player: back up");
                rig.Down(8, 8);
                row.SendMessage("OnScroll", 2f);
                Assert.Near(60f, list.y, 1e-3f, "not while a finger holds the list");
                rig.Up(8, 8);
                rig.Steps(30);
                row.SendMessage("OnScroll", 10f);
                Assert.Near(0f, list.y, 1e-3f, "and no further than the top");
            }
        }
    }
}
