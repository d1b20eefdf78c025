using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Five 100 x 100 cards in a looping grid under a snapping DragPanel clipped to one card at
    // world (142, 0) (pixels 100..200 across), dragged by the rig's finger at time scale 0.
    public static class DragPanelSnapTests
    {
        sealed class Strip
        {
            public DragPanel drag;
            public LoopingGrid grid;
            public float offset { get { return drag.transform.localPosition.x - drag.startPosition.x; } }
        }

        static Strip Make(WidgetRig rig, float cellWidth)
        {
            rig.runScripts = true;
            Time.timeScale = 0;
            GameObject go = rig.Keep(new GameObject("Strip"));
            go.layer = WidgetRig.UiLayer;
            go.transform.position = new Vector3(142, 0, 0);
            UiPanel panel = go.AddComponent<UiPanel>();
            panel.clipping = UiPanel.Clipping.HardClip;
            panel.clipRange = new Vector4(0, 0, 100, 100);
            var gridGo = new GameObject("Grid");
            gridGo.layer = WidgetRig.UiLayer;
            gridGo.transform.parent = go.transform;
            gridGo.transform.localPosition = Vector3.zero;
            LoopingGrid grid = gridGo.AddComponent<LoopingGrid>();
            grid.cellWidth = cellWidth;
            grid.cellHeight = 100;
            grid.loop = true;
            grid.clipPanel = panel;
            for (int i = 0; i < 5; ++i)
            {
                GameObject card = rig.Box("Card" + i, 0, 0, 1, 1);
                card.transform.parent = gridGo.transform;
                card.transform.localScale = new Vector3(100, 100, 1);
                card.AddComponent<UiSprite>();
                card.AddComponent<DragPanelContents>();
            }
            DragPanel drag = go.AddComponent<DragPanel>();
            drag.dragEffect = DragPanel.DragEffect.Snap;
            drag.restrictWithinPanel = false;
            drag.scale = new Vector3(1, 0, 0);
            drag.scrollWheelFactor = 300;
            drag.grid = grid;
            grid.dragPanel = drag;
            rig.Steps(2);
            return new Strip { drag = drag, grid = grid };
        }

        public static void ADragOfOneAndAHalfCellsSettlesOnTheNextCell()
        {
            using (var rig = new WidgetRig())
            {
                Strip s = Make(rig, 100);
                rig.Down(190, 8);
                for (int x = 170; x >= 50; x -= 20)
                    rig.Move(x, 8);
                rig.Up(50, 8);
                int frames = 0;
                while (s.drag.IsBusy && frames < 30)
                {
                    rig.Step();
                    ++frames;
                }
                Assert.True(!s.drag.IsBusy, "settled within a second: " + s.offset);
                Assert.Exactly(-100f, s.offset, "exactly one cell along");
                Assert.Equal(1, s.drag.CurrentIndex, "the second card centred");
            }
        }

        public static void NextAndPreviousStepOneCellAndWrapTheIndex()
        {
            using (var rig = new WidgetRig())
            {
                Strip s = Make(rig, 100);
                var seen = new System.Collections.Generic.List<int>();
                for (int i = 0; i < 6; ++i)
                {
                    int said = s.drag.ScrollNext();
                    Assert.Equal(s.drag.CurrentIndex + 1, said, "next returns the index plus one, unwrapped");
                    rig.Steps(45);
                    seen.Add(s.drag.CurrentIndex);
                }
                Assert.Equal("1,2,3,4,0,1", string.Join(",", seen.ConvertAll(i => i.ToString()).ToArray()), "six nexts wrap through five cards");
                Assert.Exactly(-600f, s.offset, "six cells along, on a cell");
                s.drag.ScrollPrevious();
                rig.Steps(45);
                Assert.Equal(0, s.drag.CurrentIndex, "previous goes back one");
            }
        }

        // The shop's step buttons: 0 forward, 1 back, any other nothing, and none without a panel.
        public static void StepButtonsScrollTheirPanel()
        {
            using (var rig = new WidgetRig())
            {
                Strip s = Make(rig, 100);
                var go = new GameObject("Step");
                try
                {
                    ScrollStepButton button = go.AddComponent<ScrollStepButton>();
                    go.SendMessage("OnClick");
                    button.panel = s.drag;
                    // direction, the index after
                    int[][] cases = { new[] { 0, 1 }, new[] { 0, 2 }, new[] { 1, 1 }, new[] { 2, 1 } };
                    foreach (int[] c in cases)
                    {
                        button.direction = c[0];
                        go.SendMessage("OnClick");
                        rig.Steps(45);
                        Assert.Equal(c[1], s.drag.CurrentIndex, "direction " + c[0]);
                    }
                }
                finally
                {
                    TarneEngine.Object.DestroyImmediate(go);
                }
            }
        }

        public static void AZeroCellWidthDoesNotSnapAndSaysSoOnce()
        {
            using (var rig = new WidgetRig())
            {
                Strip s = null;
                var log = EngineHost.CaptureLog(() =>
                {
                    s = Make(rig, 0);
                    s.drag.ScrollNext();
                    rig.Steps(30);
                });
                Assert.True(!float.IsNaN(s.drag.transform.localPosition.x), "no NaN position");
                Assert.Equal(1, log.FindAll(m => m.Value.Contains("does not snap")).Count, "logged once");
            }
        }
    }
}
