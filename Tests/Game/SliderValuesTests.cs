using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A horizontal slider over pixels 10..110 (its bar's left end at 10, 100 pixels at the value 1)
    // with a thumb in front, touched through the widget camera.
    public static class SliderValuesTests
    {
        static UiSlider Make(WidgetRig rig, int steps)
        {
            GameObject go = rig.Box("Slider", 60, 20, 100, 20);
            var bar = new GameObject("Bar");
            bar.layer = WidgetRig.UiLayer;
            bar.transform.parent = go.transform;
            UiSprite sprite = bar.AddComponent<UiSprite>();
            sprite.pivot = UiWidget.Pivot.Left;
            bar.transform.position = new Vector3(10 - 8, 20 - 8, 0);
            bar.transform.localScale = new Vector3(100, 20, 1);
            GameObject thumb = rig.Box("Thumb", 110, 20, 6, 20, -1);
            thumb.transform.parent = go.transform;
            UiSlider slider = go.AddComponent<UiSlider>();
            slider.foreground = bar.transform;
            slider.thumb = thumb.transform;
            slider.numberOfSteps = steps;
            return slider;
        }

        public static void TouchesSetTheValue()
        {
            object[][] cases =
            {
                // steps, pixel pressed, value
                new object[] { 0, 35f, 0.25f },
                new object[] { 0, 10f, 0f },
                new object[] { 0, 104f, 0.94f },
                new object[] { 5, 38f, 0.25f },
                new object[] { 5, 48f, 0.5f },
                new object[] { 5, 100f, 1f },
            };
            foreach (object[] c in cases)
            {
                using (var rig = new WidgetRig())
                {
                    rig.runScripts = true;
                    UiSlider slider = Make(rig, (int)c[0]);
                    rig.Step();
                    WidgetRig.TakeLog();
                    rig.Down((float)c[1], 20);
                    rig.Up((float)c[1], 20);
                    string what = c[0] + " steps, pressed at " + c[1];
                    Assert.Near((float)c[2], slider.sliderValue, 1e-4f, what);
                    Assert.Near(100f * (float)c[2], slider.foreground.localScale.x, 1e-3f, what + ": the bar's length");
                    Assert.Near(10f - 8 + 100f * (float)c[2], slider.thumb.position.x, 1e-3f, what + ": the thumb at its end");
                }
            }
        }

        public static void ThumbDragsNaNAndNotifications()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiSlider slider = Make(rig, 0);
                var heard = new List<float>();
                slider.onValueChange = v => heard.Add(v);
                rig.Step();
                Assert.Equal("Slider:Slider(1)", WidgetRig.TakeLog(), "the value at start");
                rig.Down(35, 20);
                rig.Move(80, 20);
                rig.Move(85, 20);
                rig.Up(85, 20);
                Assert.Near(0.75f, slider.sliderValue, 1e-4f, "a press then a drag on the slider");
                slider.thumb.position = new Vector3(85 - 8, 20 - 8, 0);
                rig.Down(85, 20);
                rig.Move(40, 20);
                rig.Move(35, 20);
                rig.Up(35, 20);
                Assert.Near(0.25f, slider.sliderValue, 1e-4f, "a drag of the thumb");
                Assert.True(WidgetRig.TakeLog().Contains("Thumb:Press(True)"), "the thumb took the touch");
                heard.Clear();
                slider.sliderValue = float.NaN;
                Assert.Exactly(0f, slider.sliderValue, "NaN is 0");
                slider.sliderValue = 0f;
                Assert.Equal(1, heard.Count, "the same value again notifies nothing");
            }
        }

        // The options screen snaps its two-position switches from inside their notification.
        public static void AValueSetInsideItsNotificationAppliesQuietly()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiSlider slider = Make(rig, 0);
                var heard = new List<float>();
                slider.onValueChange = v =>
                {
                    heard.Add(v);
                    slider.sliderValue = v <= 0.5f ? 0.25f : 0.75f;
                };
                rig.Step();
                heard.Clear();
                WidgetRig.TakeLog();
                slider.sliderValue = 0.5f;
                Assert.Exactly(0.25f, slider.sliderValue, "0.5 snaps to 0.25");
                Assert.Equal("0.5", string.Join(",", heard.ConvertAll(v => v.ToString()).ToArray()), "one notification");
                slider.sliderValue = 0.51f;
                Assert.Exactly(0.75f, slider.sliderValue, "0.51 snaps to 0.75");
                Assert.Equal(2, heard.Count, "one more");
                Assert.Equal("Slider:Slider(0.5) Slider:Slider(0.51)", WidgetRig.TakeLog(), "and one message each");
                Assert.Near(75f, slider.foreground.localScale.x, 1e-3f, "the bar shows the snapped value");
            }
        }
    }
}
