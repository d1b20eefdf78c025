using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The widget camera's messages for a table of finger and mouse moves over boxes on the UI layer.
    public static class WidgetCameraDispatchTests
    {
        // A wide box A at pixels 10..110 x 10..30, B to its right at 150..170.
        static void Run(string what, Action<WidgetRig, GameObject, GameObject> moves, string expected)
        {
            using (var rig = new WidgetRig())
            {
                GameObject a = rig.Box("A", 60, 20, 100, 20);
                GameObject b = rig.Box("B", 160, 20, 20, 20);
                moves(rig, a, b);
                Assert.Equal(expected, WidgetRig.TakeLog(), what);
            }
        }

        public static void TouchesMakeTheirMessages()
        {
            object[][] cases =
            {
                new object[] { "tap", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => r.Tap(20, 20)),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click" },
                new object[] { "taps 0.3 s apart", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Tap(20, 20); r.Wait(0.3f - 3 / 30f); r.Tap(20, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click A:Press(True) A:Press(False) A:Click A:DoubleClick" },
                new object[] { "taps 0.5 s apart", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Tap(20, 20); r.Wait(0.5f - 3 / 30f); r.Tap(20, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click A:Press(True) A:Press(False) A:Click" },
                new object[] { "a move of 39 pixels", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Down(20, 20); r.Move(59, 20); r.Up(59, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click" },
                new object[] { "a move of 41 pixels", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Down(20, 20); r.Move(61, 20); r.Move(63, 20); r.Up(63, 20); }),
                    "A:Press(True) A:Select(True) A:Drag(41,0) A:Drag(2,0) A:Press(False) A:Click" },
                new object[] { "press A, drag, release on B", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Down(100, 20); r.Move(160, 20); r.Up(160, 20); }),
                    "A:Press(True) A:Select(True) A:Drag(60,0) A:Press(False) B:Drop(A)" },
                new object[] { "press A, drag, release on nothing", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Down(100, 20); r.Move(100, 90); r.Up(100, 90); }),
                    "A:Press(True) A:Select(True) A:Drag(0,70) A:Press(False)" },
                new object[] { "a press on nothing clears the selection", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { r.Tap(20, 20); r.Tap(130, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click A:Select(False)" },
                new object[] { "a receiver setting BasedOnDelta", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => {
                        a.GetComponent<WidgetRecorder>().onPressNotification = WidgetCamera.ClickNotification.BasedOnDelta;
                        r.Down(20, 20); r.Move(39, 20); r.Up(39, 20); r.Down(20, 20); r.Move(61, 20); r.Up(61, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click A:Press(True) A:Drag(41,0) A:Press(False)" },
                new object[] { "time scale 0", (Action<WidgetRig, GameObject, GameObject>)((r, a, b) => { Time.timeScale = 0; r.Tap(20, 20); r.Wait(0.1f); r.Tap(20, 20); }),
                    "A:Press(True) A:Select(True) A:Press(False) A:Click A:Press(True) A:Press(False) A:Click A:DoubleClick" },
            };
            foreach (object[] c in cases)
                Run((string)c[0], (Action<WidgetRig, GameObject, GameObject>)c[1], (string)c[2]);
        }

        // A row its panel clips away takes no touch, as nothing of it shows there: the rows above and
        // below the clip's window are missed, the one inside it is reached.
        public static void AClippedOutRowTakesNoTouch()
        {
            using (var rig = new WidgetRig())
            {
                rig.ClippedRows<WidgetRecorder>("List", new Vector2(100, 20), 3, 20);
                rig.Tap(8, 28);
                rig.Tap(8, -12 + 20);
                string log = WidgetRig.TakeLog();
                Assert.True(!log.Contains("Row0") && !log.Contains("Row2") && log.Contains("Row1:Click"), "only the row inside the clip: " + log);
            }
        }

        // The mouse (here the host's finger standing in for it) drags past 4 pixels and, for a
        // receiver that asks, loses its click past 10.
        public static void MouseThresholds()
        {
            object[][] cases =
            {
                new object[] { 3f, WidgetCamera.ClickNotification.BasedOnDelta, "A:Press(True) A:Select(True) A:Press(False) A:Click" },
                new object[] { 6f, WidgetCamera.ClickNotification.BasedOnDelta, "A:Press(True) A:Select(True) A:Drag(6,0) A:Press(False) A:Click" },
                new object[] { 11f, WidgetCamera.ClickNotification.BasedOnDelta, "A:Press(True) A:Select(True) A:Drag(11,0) A:Press(False)" },
                new object[] { 11f, WidgetCamera.ClickNotification.Always, "A:Press(True) A:Select(True) A:Drag(11,0) A:Press(False) A:Click" },
            };
            foreach (object[] c in cases)
            {
                using (var rig = new WidgetRig())
                {
                    rig.camera.useTouch = false;
                    GameObject a = rig.Box("A", 60, 20, 100, 20);
                    a.GetComponent<WidgetRecorder>().onPressNotification = (WidgetCamera.ClickNotification)c[1];
                    rig.Down(20, 20);
                    rig.Move(20 + (float)c[0], 20);
                    rig.Up(20 + (float)c[0], 20);
                    string log = WidgetRig.TakeLog().Replace("A:Hover(True) ", "").Replace(" A:Hover(True)", "");
                    Assert.Equal((string)c[2], log, "a mouse move of " + c[0] + " with " + c[1]);
                }
            }
        }

        public static void HitsFollowTheCollidersAndDepths()
        {
            using (var rig = new WidgetRig())
            {
                // A disabled collider in front passes the touch to the box behind it.
                GameObject front = rig.Box("Front", 20, 20, 10, 10, -1);
                rig.Box("Back", 20, 20, 10, 10, 1);
                front.GetComponent<Collider>().enabled = false;
                rig.Tap(20, 20);
                Assert.Equal("Back:Press(True) Back:Select(True) Back:Press(False) Back:Click", WidgetRig.TakeLog(), "a disabled collider");
            }
            using (var rig = new WidgetRig())
            {
                // A hidden panel in front takes no touch, even grown while hidden; a button whose box
                // was zero when it was shown (its widgets unmeasured while hidden) takes touches once
                // it is given its size.
                GameObject panel = rig.Box("Panel", 20, 20, 10, 10, -1);
                panel.AddComponent<UiSprite>().depth = 9;
                panel.SetActive(false);
                panel.GetComponent<BoxCollider>().size = new Vector3(40, 40, 1);
                GameObject button = rig.Box("Button", 20, 20, 10, 10, 1);
                button.SetActive(false);
                BoxCollider box = button.GetComponent<BoxCollider>();
                box.size = new Vector3(0, 0, 1);
                button.SetActive(true);
                box.size = new Vector3(10, 10, 1);
                rig.Tap(20, 20);
                Assert.Equal("Button:Press(True) Button:Select(True) Button:Press(False) Button:Click", WidgetRig.TakeLog(),
                             "the button under a hidden panel");
                Assert.Near(new Vector3(5, 5, 0.5f), box.bounds.extents, 1e-3f, "the button's world size");
            }
            using (var rig = new WidgetRig())
            {
                // Under an orthographic camera the higher widget depth wins over the nearer collider.
                GameObject near = rig.Box("Near", 20, 20, 10, 10, -1);
                GameObject far = rig.Box("Far", 20, 20, 10, 10, 1);
                near.AddComponent<UiSprite>().depth = 1;
                far.AddComponent<UiSprite>().depth = 5;
                rig.Tap(20, 20);
                Assert.Equal("Far:Press(True) Far:Select(True) Far:Press(False) Far:Click", WidgetRig.TakeLog(), "higher depth");
                far.GetComponent<UiSprite>().depth = 1;
                rig.Tap(20, 20);
                Assert.True(WidgetRig.TakeLog().StartsWith("Near:Press(True)"), "equal depths: the nearer");
                Assert.Equal(near, WidgetCamera.lastHit.collider.gameObject, "lastHit");
            }
            using (var rig = new WidgetRig())
            {
                // A second camera over layer 8 serves the boxes of that layer.
                WidgetCamera second = rig.AddCamera("second camera", 1 << 8, new Vector3(0, 0, -10));
                rig.Box("Layer8", 20, 20, 10, 10, 0, 8);
                rig.Box("Layer5", 60, 20, 10, 10);
                rig.Tap(20, 20);
                Assert.Equal(second, WidgetCamera.currentCamera, "the second camera hit it");
                rig.Tap(60, 20);
                Assert.Equal(rig.camera, WidgetCamera.currentCamera, "the first camera hit that");
                Assert.Equal("Layer8:Press(True) Layer8:Select(True) Layer8:Press(False) Layer8:Click " +
                             "Layer5:Press(True) Layer8:Select(False) Layer5:Select(True) Layer5:Press(False) Layer5:Click",
                             WidgetRig.TakeLog(), "each box by its camera");
                Assert.Equal(second, WidgetCamera.FindCameraForLayer(8), "the camera for layer 8");
                Assert.Equal(rig.camera, WidgetCamera.FindCameraForLayer(WidgetRig.UiLayer), "the camera for the UI layer");
                Assert.True(WidgetCamera.FindCameraForLayer(9) == null, "none for layer 9");
            }
        }

        // The mouse (the host's finger standing in for it) hovers what it rests over once no button
        // is held, from the frame the button is let go, and the wheel scrolls what it hovers; after
        // a second of unscaled time at rest the hovered object gets its tooltip, which the next
        // press takes away.
        public static void MouseHoverAndTooltip()
        {
            using (var rig = new WidgetRig())
            {
                rig.camera.useTouch = false;
                Time.timeScale = 0;
                rig.Box("A", 60, 20, 100, 20);
                rig.Box("B", 160, 20, 20, 20);
                rig.Tap(20, 20);
                Assert.Equal("A:Press(True) A:Select(True) A:Hover(True) A:Press(False) A:Click", WidgetRig.TakeLog(), "hovered as the button is let go");
                rig.Wait(0.8f);
                Assert.Equal("", WidgetRig.TakeLog(), "no tooltip before the delay");
                rig.Wait(0.3f);
                rig.Step();
                Assert.Equal("A:Tooltip(True)", WidgetRig.TakeLog(), "the tooltip, once");
                TarneEngine.Tests.EngineHost.ScrollWheel(0.5f);
                rig.Step();
                rig.Step();
                // The "Mouse ScrollWheel" axis reads the wheel at a sensitivity of 0.1.
                Assert.Equal("A:Scroll(0.05)", WidgetRig.TakeLog(), "the wheel's one step to the hovered object");
                rig.Down(160, 20);
                Assert.Equal("A:Tooltip(False) B:Press(True) A:Select(False) B:Select(True)", WidgetRig.TakeLog(), "a press ends it; the hover waits for the release");
                rig.Up(160, 20);
                Assert.Equal("A:Hover(False) B:Hover(True) B:Press(False) B:Click", WidgetRig.TakeLog(), "the hover moves on the release");
            }
        }

        // The shell follows 16 fingers; finger 20 and the rest never reach the widgets, and once
        // they are lifted the next tap is served as usual (A stays selected from the first ones).
        public static void FingersBeyondTheSixteenthAreIgnored()
        {
            using (var rig = new WidgetRig())
            {
                rig.Box("A", 60, 20, 100, 20);
                for (int i = 0; i <= 20; ++i)
                    TarneEngine.Tests.EngineHost.Touch(100 + i, 0, 20 + i, 480 - 20);
                rig.Step();
                for (int i = 0; i < Input.touchCount; ++i)
                    Assert.True(Input.GetTouch(i).fingerId < WidgetCamera.MaxFingers, "finger " + Input.GetTouch(i).fingerId);
                for (int i = 0; i <= 20; ++i)
                    TarneEngine.Tests.EngineHost.Touch(100 + i, 3, 20 + i, 480 - 20);
                rig.Step();
                rig.Step();
                WidgetRig.TakeLog();
                rig.Tap(20, 20);
                Assert.Equal("A:Press(True) A:Press(False) A:Click", WidgetRig.TakeLog(), "no stuck press");
            }
        }
    }
}
