using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Records the gesture relay's five messages in order.
    public class GestureRecorder : MonoBehaviour
    {
        public readonly List<string> received = new List<string>();

        void OnTouchPress() { received.Add("press"); }
        void OnTouchRelease() { received.Add("release"); }
        void OnTouchDrag(Vector2 d) { received.Add("drag " + d.x + " " + d.y); }
        void OnTouchPoint(Vector4 p) { received.Add("point " + p.x + " " + p.y); }
        void OnTouchZoom(float z) { received.Add("zoom " + z.ToString("0.00")); }
    }

    // The gesture relay on a device (touches) and on the desktop (mouse): what reaches its target
    // inside and outside its rectangle.
    public static class TouchGesturesTests
    {
        const int kBegan = 0, kMoved = 1, kEnded = 3;

        sealed class Relay : System.IDisposable
        {
            public readonly GameObject target = new GameObject("GestureTarget");
            public readonly GestureRecorder recorder;
            public readonly TouchInput input = new TouchInput();

            // The left half of the host's 320 x 480 view, in pixels.
            public Relay()
            {
                recorder = target.AddComponent<GestureRecorder>();
                input.Init(target, new Rect(0f, 0f, 160f, 480f));
                Frame();
            }

            public void Frame()
            {
                EngineHost.StepFrame(1 / 30f);
                input.UpdateFor(RuntimePlatform.IPhonePlayer);
            }

            public string Take()
            {
                string text = string.Join(", ", recorder.received.ToArray());
                recorder.received.Clear();
                return text;
            }

            // Every finger a test put down is lifted, so that none reaches the next test.
            public void Dispose()
            {
                for (int id = 1; id <= 2; ++id)
                    EngineHost.Touch(id, kEnded, 0, 0);
                EngineHost.StepFrame(1 / 30f);
                EngineHost.StepFrame(1 / 30f);
                Object.DestroyImmediate(target);
            }
        }

        public static void TheAreaIsOpenAtItsEdges()
        {
            var input = new TouchInput();
            input.Init(null, new Rect(10f, 20f, 100f, 50f));
            Assert.True(input.ContainsPoint(new Vector2(50f, 40f)), "inside");
            foreach (Vector2 p in new[] { new Vector2(10f, 40f), new Vector2(110f, 40f), new Vector2(50f, 20f), new Vector2(50f, 70f),
                                          new Vector2(float.NaN, 40f) })
                Assert.True(!input.ContainsPoint(p), "outside: " + p);
        }

        public static void AOneFingerDragIsRelayedOnlyWhileInside()
        {
            using (var relay = new Relay())
            {
                EngineHost.Touch(1, kBegan, 200, 100);
                relay.Frame();
                relay.Take();
                EngineHost.Touch(1, kMoved, 100, 100);
                relay.Frame();
                string inside = relay.Take();
                Assert.True(inside == "drag -100 0, point 100 380",
                            "started outside, moved inside: drag and point: " + inside);
                EngineHost.Touch(1, kMoved, 250, 100);
                relay.Frame();
                Assert.True(!relay.Take().Contains("drag"), "outside again: nothing");
                EngineHost.Touch(1, kEnded, 250, 100);
                relay.Frame();
                relay.Frame();
            }
        }

        public static void APinchZoomsByAHundredthOfItsChange()
        {
            using (var relay = new Relay())
            {
                // 300 and then 350 pixels apart, vertically inside the left half.
                float y0 = 50f, y1 = y0 + 300f, y2 = y0 + 350f;
                EngineHost.Touch(1, kBegan, 50, y0);
                EngineHost.Touch(2, kBegan, 50, y1);
                relay.Frame();
                Assert.True(relay.input.pinching && relay.Take() == "press", "the first two-finger frame only starts the pinch (and presses)");
                EngineHost.Touch(2, kMoved, 50, y2);
                relay.Frame();
                Assert.Equal("zoom 0.50", relay.Take(), "300 to 350 pixels");
                // One finger outside: no zoom, the pinch flag as it was.
                EngineHost.Touch(2, kMoved, 300, y2);
                relay.Frame();
                Assert.True(relay.input.pinching && relay.Take().Length == 0, "a finger outside: nothing, still pinching");
                EngineHost.Touch(2, kEnded, 300, y2);
                relay.Frame();
                relay.Frame();
                Assert.True(!relay.input.pinching, "the next one-finger frame ends the pinch");
                EngineHost.Touch(1, kEnded, 50, y0);
                relay.Frame();
                relay.Frame();
            }
        }

        public static void TheMouseWheelZoomsTenfoldInside()
        {
            using (var relay = new Relay())
            {
                Vector3 mouse = Input.mousePosition;
                relay.input.area = new Rect(mouse.x - 5f, mouse.y - 5f, 10f, 10f);
                // One wheel step reads 0.1 on the wheel axis.
                EngineHost.ScrollWheel(1f);
                EngineHost.StepFrame(1 / 30f);
                Assert.Near(0.1f, Input.GetAxis(GameLiterals.Axes.Wheel), 1e-5f, "the wheel axis");
                relay.input.UpdateFor(RuntimePlatform.WindowsPlayer);
                Assert.Equal("zoom 1.00", relay.Take(), "wheel 0.1 inside");
                relay.input.area = new Rect(mouse.x + 5f, mouse.y + 5f, 10f, 10f);
                EngineHost.ScrollWheel(1f);
                EngineHost.StepFrame(1 / 30f);
                relay.input.UpdateFor(RuntimePlatform.WindowsPlayer);
                Assert.Equal("", relay.Take(), "outside: nothing");
            }
        }

        // The device's emulated mouse: a tap presses and releases wherever it is.
        public static void ATapPressesAndReleasesAndANullTargetIsSkipped()
        {
            using (var relay = new Relay())
            {
                EngineHost.Touch(1, kBegan, 250, 100);
                relay.Frame();
                EngineHost.Touch(1, kEnded, 250, 100);
                relay.Frame();
                relay.Frame();
                Assert.Equal("press, release", relay.Take(), "outside the area too");
                relay.input.target = null;
                EngineHost.Touch(1, kBegan, 50, 100);
                relay.Frame();
                EngineHost.Touch(1, kMoved, 60, 100);
                relay.Frame();
                EngineHost.Touch(1, kEnded, 60, 100);
                relay.Frame();
                relay.Frame();
                Assert.Equal("", relay.Take(), "without a target nothing is sent, and nothing throws");
            }
        }

        // The character screen's figure: a drag over its box turns it, one elsewhere does not.
        public static void TheCharacterScreensFigureTurnsUnderADrag()
        {
            ScreenFixture.Install(320, 480);
            var panelObject = new GameObject("Info");
            try
            {
                var panel = panelObject.AddComponent<CharacterInfoPanel>();
                panel.ModelParent = new GameObject("Model");
                panel.ModelParent.transform.parent = panelObject.transform;
                HostClock.Frames(1, 1 / 30f);
                Rect area = CharacterInfoPanel.FigureArea(320, 480);
                Assert.True(panel.touch.ContainsPoint(new Vector2(20f, 200f)) && area.xMin < 20f, "the figure's box on the screen: " + area);
                EngineHost.Touch(1, kBegan, 0f, 480f - 200f);
                HostClock.Frames(1, 1 / 30f);
                EngineHost.Touch(1, kMoved, 20f, 480f - 200f);
                HostClock.Frames(1, 1 / 30f);
                EngineHost.Touch(1, kEnded, 20f, 480f - 200f);
                HostClock.Frames(2, 1 / 30f);
                Assert.Near(350f, panel.ModelParent.transform.eulerAngles.y, 0.01f, "20 pixels to the right: 10 degrees to the left");
                EngineHost.Touch(1, kBegan, 250f, 480f - 200f);
                HostClock.Frames(1, 1 / 30f);
                EngineHost.Touch(1, kMoved, 290f, 480f - 200f);
                HostClock.Frames(1, 1 / 30f);
                EngineHost.Touch(1, kEnded, 290f, 480f - 200f);
                HostClock.Frames(2, 1 / 30f);
                Assert.Near(350f, panel.ModelParent.transform.eulerAngles.y, 0.01f, "a drag outside the box turns nothing");
            }
            finally
            {
                Object.DestroyImmediate(panelObject);
                ScreenFixture.Remove();
            }
        }
    }
}
