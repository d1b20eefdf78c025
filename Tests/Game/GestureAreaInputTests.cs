using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The map's gesture area: the reader's drags and pinches inside its rectangle reach the
    // callbacks, nothing outside, nothing without callbacks.
    public static class GestureAreaInputTests
    {
        const int kBegan = 0, kMoved = 1, kEnded = 3;

        sealed class Area : System.IDisposable
        {
            public readonly GameObject go = new GameObject("MapRoot");
            public readonly GestureArea gestures;
            public readonly List<string> heard = new List<string>();

            // The left half of the host's 320 x 480 view.
            public Area(bool callbacks = true)
            {
                gestures = go.AddComponent<GestureArea>();
                gestures.Area = new Vector4(0f, 0f, 160f, 480f);
                if (callbacks)
                {
                    gestures.onDrag = d => heard.Add("drag " + d.x + " " + d.y);
                    gestures.onZoom = z => heard.Add("zoom " + z.ToString("0.00"));
                }
                EngineHost.RunFrame(1 / 30f);
            }

            // A frame of the component's own update: on this host the mouse path, the first
            // finger's emulated mouse.
            public void Frame()
            {
                EngineHost.RunFrame(1 / 30f);
            }

            // The same frame read as a device reads it as well: two fingers pinch.
            public void DeviceFrame()
            {
                Frame();
                gestures.reader.UpdateFor(RuntimePlatform.IPhonePlayer);
            }

            public float Zoom()
            {
                float sum = 0f;
                foreach (string line in heard)
                    if (line.StartsWith("zoom "))
                        sum += float.Parse(line.Substring(5), System.Globalization.CultureInfo.InvariantCulture);
                return sum;
            }

            public void Dispose()
            {
                for (int id = 1; id <= 2; ++id)
                    EngineHost.Touch(id, kEnded, 0, 0);
                EngineHost.RunFrame(1 / 30f);
                EngineHost.RunFrame(1 / 30f);
                TarneEngine.Object.DestroyImmediate(go);
            }
        }

        public static void TheReaderTakesTheAreaAtStart()
        {
            using (var area = new Area())
            {
                Rect r = area.gestures.reader.area;
                Assert.True(r.x == 0f && r.width == 160f && r.height == 480f, "the area's copy");
                area.gestures.Area = new Vector4(0f, 0f, 320f, 480f);
                Assert.True(area.gestures.reader.area.width == 160f, "a later change leaves the reader alone");
            }
        }

        public static void ADragInsideAndNotOnTheEdge()
        {
            using (var area = new Area())
            {
                EngineHost.Touch(1, kBegan, 100, 100);
                area.Frame();
                area.heard.Clear();
                EngineHost.Touch(1, kMoved, 90, 100);
                area.Frame();
                Assert.Equal("drag -10 0", string.Join(", ", area.heard.ToArray()), "inside: the drag");
                area.heard.Clear();
                EngineHost.Touch(1, kMoved, 160, 100);
                area.Frame();
                Assert.Equal(0, area.heard.Count, "on the right edge: nothing");
            }
        }

        public static void APinchOfAHundredPixelsSumsToOne()
        {
            using (var area = new Area())
            {
                EngineHost.Touch(1, kBegan, 80, 100);
                EngineHost.Touch(2, kBegan, 80, 200);
                area.DeviceFrame();
                for (int step = 1; step <= 4; ++step)
                {
                    EngineHost.Touch(2, kMoved, 80, 200 + 25 * step);
                    area.DeviceFrame();
                }
                Assert.Near(1f, area.Zoom(), 1e-4f, "apart by 100 over four frames");
                area.heard.Clear();
                EngineHost.Touch(2, kMoved, 200, 300);
                area.DeviceFrame();
                EngineHost.Touch(2, kMoved, 200, 400);
                area.DeviceFrame();
                Assert.Near(0f, area.Zoom(), 0f, "one finger outside: no zoom");
            }
        }

        public static void WithoutCallbacksNothingHappens()
        {
            using (var area = new Area(false))
            {
                EngineHost.Touch(1, kBegan, 100, 100);
                area.Frame();
                EngineHost.Touch(1, kMoved, 90, 100);
                area.Frame();
                Assert.True(area.gestures.onDrag == null && area.gestures.onZoom == null, "the messages are dropped");
            }
        }
    }
}
