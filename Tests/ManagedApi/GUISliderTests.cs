using System;
using GameScripts;
using TarneEngine;

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // Sliders and scrollbars inside a script's OnGUI, driven by events through the GUI manager.
    public static class GUISliderTests
    {
        const int kMouseDown = 0, kMouseUp = 1, kMouseDrag = 3, kRepaint = 7;

        // A style whose padding (and so, without a fixed size, whose thumb length) is the given sums.
        static GUIStyle Padded(int horizontal, int vertical)
        {
            GUIStyle style = new GUIStyle();
            style.padding = new RectOffset(horizontal / 2, horizontal - horizontal / 2, vertical / 2, vertical - vertical / 2);
            return style;
        }

        static string Text(float v) { return v.ToString("0.##"); }

        // A plain slider pressed on its trough puts the thumb's centre under the finger and drags
        // from there; a press within the 12-pixel band around a narrow thumb grabs it unchanged.
        public static void APressOffTheThumbJumpsToTheFingerAndTheDragContinuesFromThere()
        {
            // start, end, value, horizontal, press, drag to, value after the press, after the drag
            object[][] cases = {
                new object[] { 0f, 96f, 50f, true, 47f, 57f, 50f, 60f },   // inside the band, beside the 4-pixel thumb
                new object[] { 0f, 96f, 50f, true, 45f, 55f, 43f, 53f },   // just outside the band
                new object[] { 0f, 96f, 50f, true, 80f, 90f, 78f, 88f },
                new object[] { 96f, 0f, 50f, true, 80f, 90f, 18f, 8f },    // reversed: values fall to the right
                new object[] { 0f, 96f, 10f, false, 80f, 90f, 78f, 88f },
                new object[] { 0f, 96f, 50f, false, 47f, 57f, 50f, 60f },  // the band holds vertically too
            };
            GUIStyle trough = new GUIStyle();
            foreach (object[] c in cases)
            {
                bool horizontal = (bool)c[3];
                GUIStyle thumb = horizontal ? Padded(4, 0) : Padded(0, 4);
                Rect position = horizontal ? new Rect(0f, 0f, 100f, 20f) : new Rect(0f, 0f, 20f, 100f);
                float value = (float)c[2];
                bool changed = false;
                GUIControlFixture.With(runner => {
                    runner.body = () => {
                        GUI.changed = false;
                        value = horizontal ? GUI.HorizontalSlider(position, value, (float)c[0], (float)c[1], trough, thumb)
                                           : GUI.VerticalSlider(position, value, (float)c[0], (float)c[1], trough, thumb);
                        changed |= GUI.changed;
                    };
                    string label = string.Join(",", Array.ConvertAll(c, o => o.ToString())) + ": ";
                    float press = (float)c[4], drag = (float)c[5];
                    GUIFixture.Send(kMouseDown, horizontal ? press : 10f, horizontal ? 10f : press);
                    Assert.Equal(Text((float)c[6]), Text(value), label + "after the press");
                    Assert.Equal((float)c[6] != (float)c[2], changed, label + "changed only by a jump");
                    Assert.True(GUIUtility.hotControl != 0, label + "held");
                    GUIFixture.Send(kMouseDrag, horizontal ? drag : 10f, horizontal ? 10f : drag);
                    Assert.Equal(Text((float)c[7]), Text(value), label + "after the drag");
                    GUIFixture.Send(kMouseUp, horizontal ? drag : 10f, horizontal ? 10f : drag);
                    Assert.Equal(0, GUIUtility.hotControl, label + "let go");
                });
            }
        }

        // A held press on a scrollbar's trough pages by 0.9 of the thumb size at once, again only
        // once the repeat time has come, then each 30 ms, and lets go when the thumb reaches the finger.
        public static void AHeldTroughPressPagesUntilTheThumbReachesTheFinger()
        {
            GUIStyle trough = new GUIStyle(), thumb = new GUIStyle(), button = new GUIStyle();
            Rect position = new Rect(0f, 0f, 100f, 20f);
            float value = 0f;
            GUIControlFixture.With(runner => {
                runner.body = () => {
                    value = GUI.Scrollbar(position, value, 10f, 0f, 100f, trough, thumb, button, button, true);
                };
                DateTime before = DateTime.Now;
                GUIFixture.Send(kMouseDown, 80f, 10f);
                DateTime after = DateTime.Now;
                Assert.Equal("9", Text(value), "one page at once");
                Assert.Equal(1, GUI.pageStepSide, "paging towards the right");
                Assert.True(GUI.nextRepeatTime >= before.AddMilliseconds(250) && GUI.nextRepeatTime <= after.AddMilliseconds(250),
                            "the next page after 250 ms");
                GUI.nextRepeatTime = DateTime.Now.AddSeconds(10);
                GUIFixture.Send(kRepaint, 80f, 10f);
                Assert.Equal("9", Text(value), "not before the repeat time");

                string pages = "";
                for (int i = 0; i < 10; ++i)
                {
                    GUI.nextRepeatTime = DateTime.Now.AddSeconds(-1);
                    before = DateTime.Now;
                    GUIFixture.Send(kRepaint, 80f, 10f);
                    after = DateTime.Now;
                    pages += Text(value) + " ";
                    if (i == 0)
                        Assert.True(GUI.nextRepeatTime >= before.AddMilliseconds(30) && GUI.nextRepeatTime <= after.AddMilliseconds(30),
                                    "then every 30 ms");
                }
                Assert.Equal("18 27 36 45 54 63 72 72 72 72 ", pages, "stops with the thumb (72 to 82) under the finger");
                Assert.Equal(0, GUIUtility.hotControl, "the press let go");
            });
        }

        // End buttons step at once, after 250 ms, then every 30 ms; with the ends reversed they step
        // the other way, and the result stays in [lower end, upper end - size].
        public static void EndButtonsStepByTheirDirectionAndTime()
        {
            // top value, bottom value, value, press y (top button 0-10, bottom button 110-120), after the first step
            float[][] cases = {
                new[] { 0f, 100f, 50f, 5f, 40f },
                new[] { 0f, 100f, 50f, 115f, 60f },
                new[] { 100f, 0f, 50f, 5f, 60f },
                new[] { 100f, 0f, 50f, 115f, 40f },
                new[] { 100f, 0f, 85f, 5f, 90f },
                new[] { 100f, 0f, 5f, 115f, 0f },
                new[] { 0f, 100f, 85f, 115f, 90f },
            };
            GUIStyle trough = new GUIStyle(), thumb = new GUIStyle(), button = new GUIStyle();
            button.fixedHeight = 10f;
            Rect position = new Rect(0f, 0f, 20f, 120f);
            foreach (float[] c in cases)
            {
                float value = c[2];
                GUIControlFixture.With(runner => {
                    runner.body = () => {
                        value = GUI.Scrollbar(position, value, 10f, c[0], c[1], trough, thumb, button, button, false);
                    };
                    string label = string.Join(",", Array.ConvertAll(c, f => f.ToString())) + ": ";
                    GUIFixture.Send(kMouseDown, 10f, c[3]);
                    Assert.Equal(Text(c[2]), Text(value), label + "a press alone does not step");
                    GUIFixture.Send(kRepaint, 10f, c[3]);
                    Assert.Equal(Text(c[4]), Text(value), label + "the first step at once");
                });
            }

            float held = 50f;
            GUIControlFixture.With(runner => {
                runner.body = () => { held = GUI.Scrollbar(position, held, 10f, 0f, 100f, trough, thumb, button, button, false); };
                GUIFixture.Send(kMouseDown, 10f, 115f);
                DateTime before = DateTime.Now;
                GUIFixture.Send(kRepaint, 10f, 115f);
                DateTime after = DateTime.Now;
                Assert.True(GUI.nextRepeatTime >= before.AddMilliseconds(250) && GUI.nextRepeatTime <= after.AddMilliseconds(250),
                            "the second step after 250 ms");
                GUI.nextRepeatTime = DateTime.Now.AddSeconds(10);
                GUIFixture.Send(kRepaint, 10f, 115f);
                Assert.Equal("60", Text(held), "not before then");
                GUI.nextRepeatTime = DateTime.Now.AddSeconds(-1);
                before = DateTime.Now;
                GUIFixture.Send(kRepaint, 10f, 115f);
                after = DateTime.Now;
                Assert.Equal("70", Text(held), "the second step");
                Assert.True(GUI.nextRepeatTime >= before.AddMilliseconds(30) && GUI.nextRepeatTime <= after.AddMilliseconds(30),
                            "then every 30 ms");
                Assert.True(GUI.repeatingScrollerID != 0, "repeating");
                GUI.nextRepeatTime = DateTime.Now.AddSeconds(10);
                GUIFixture.Send(kMouseUp, 10f, 115f);
                Assert.Equal("70", Text(held), "a release before the repeat time does not step");
                Assert.Equal(0, GUI.repeatingScrollerID, "the used release ends the repeat");
                Assert.Equal(0, GUIUtility.hotControl, "and lets go");
                GUIFixture.Send(kMouseDown, 10f, 115f);
                GUIFixture.Send(kRepaint, 10f, 115f);
                Assert.Equal("80", Text(held), "a new press steps at once again");
            });
        }

        // Equal ends or a trough with no room beside its padding and thumb give zero pixels per value:
        // presses leave the value alone, and so does a drag whose slider lost its room after the press.
        public static void ASliderThatCannotMoveKeepsItsValue()
        {
            // trough width, start, end: equal ends; exactly thumb and padding; narrower still
            float[][] cases = { new[] { 100f, 5f, 5f }, new[] { 20f, 0f, 10f }, new[] { 12f, 0f, 10f } };
            GUIStyle trough = Padded(6, 0), thumb = Padded(14, 0);
            foreach (float[] c in cases)
            {
                float value = 5f;
                GUIControlFixture.With(runner => {
                    runner.body = () => {
                        GUI.changed = false;
                        value = GUI.HorizontalSlider(new Rect(0f, 0f, c[0], 20f), value, c[1], c[2], trough, thumb);
                    };
                    foreach (float x in new[] { 1f, c[0] / 2f, c[0] - 1f })
                    {
                        GUIFixture.Send(kMouseDown, x, 10f);
                        GUIFixture.Send(kMouseDrag, x + 3f, 10f);
                        Assert.Equal("5", Text(value), "width " + c[0] + " ends " + c[1] + "," + c[2] + " pressed at " + x);
                        Assert.Equal(0, GUIUtility.hotControl, "the press is left to others");
                    }
                });
            }

            float dragged = 5f;
            float width = 100f;
            GUIControlFixture.With(runner => {
                runner.body = () => { dragged = GUI.HorizontalSlider(new Rect(0f, 0f, width, 20f), dragged, 0f, 10f, trough, thumb); };
                GUIFixture.Send(kMouseDown, 90f, 10f);
                Assert.True(GUIUtility.hotControl != 0, "a roomy slider takes the press");
                float pressed = dragged;
                width = 20f;
                GUIFixture.Send(kMouseDrag, 60f, 10f);
                Assert.Equal(Text(pressed), Text(dragged), "no room left: the drag keeps the value");
            });
        }

        // Draws a red thumb over a 16 x 16 target and returns which of four columns (x 1, 5, 10, 14)
        // on the middle row and which of rows 1, 8 and 14 of the thumb's column are red.
        static string RedThumb(float start, float end, float value, GUIStyle trough, int column)
        {
            Texture2D red = GUIControlFixture.Solid(Color.red);
            GUIStyle thumb = Padded(4, 0);
            thumb.normal.background = red;
            string seen = "";
            GUIControlFixture.With(runner => {
                runner.body = () => { GUI.HorizontalSlider(new Rect(0f, 0f, 16f, 16f), value, start, end, trough, thumb); };
                ImmediateFixture.BeginQuads();
                ImmediateFixture.End();
                GUIFixture.Send(kRepaint, -100f, -100f);
                foreach (int x in new[] { 1, 5, 10, 14 })
                    seen += (ImmediateFixture.Pixel(x, 8) & 0xFF) > 0x80 ? 'r' : '.';
                seen += " ";
                // Pixel rows count from the bottom; the trough's padding is the same at both ends.
                foreach (int y in new[] { 1, 8, 14 })
                    seen += (ImmediateFixture.Pixel(column, y) & 0xFF) > 0x80 ? 'r' : '.';
            });
            Object.DestroyImmediate(red);
            return seen;
        }

        // An empty range draws its thumb at the start, not at NaN; a reversed slider keeps the
        // trough's top and bottom padding around its thumb like a normal one.
        public static void ThumbsOfEmptyAndReversedRangesLandInTheTrough()
        {
            ScreenFixture.Install(16, 16);
            try
            {
                GUIStyle plain = new GUIStyle();
                GUIStyle padded = new GUIStyle();
                padded.padding = new RectOffset(0, 0, 4, 4);
                Assert.Equal("r... rrr", RedThumb(5f, 5f, 5f, plain, 1), "empty range: at the start");
                Assert.Equal("r... .r.", RedThumb(10f, 0f, 10f, padded, 1), "reversed at its start: left, inside the padding");
                Assert.Equal("...r .r.", RedThumb(10f, 0f, 0f, padded, 14), "reversed at its end: right, inside the padding");
                Assert.Equal("...r .r.", RedThumb(0f, 10f, 10f, padded, 14), "a normal one at its end");
            }
            finally
            {
                ScreenFixture.Remove();
            }
        }

        // The styled scrollbar overloads take the thumb and end buttons named after the trough
        // style, in that order; missing ones are the skin's error style with a warning naming them.
        public static void StyledScrollbarsFindTheirPartsByName()
        {
            string console = null;
            GUIControlFixture.With(runner => {
                GUIStyle bar = new GUIStyle();
                bar.name = "nosuchbar";
                bool known = true;
                runner.body = () => {
                    GUI.HorizontalScrollbar(new Rect(0f, 0f, 50f, 10f), 0f, 1f, 0f, 10f, known ? GUI.skin.horizontalScrollbar : bar);
                    GUI.VerticalScrollbar(new Rect(0f, 0f, 10f, 50f), 0f, 1f, 0f, 10f, known ? GUI.skin.verticalScrollbar : bar);
                };
                string quiet = EngineHost.CaptureConsole(() => GUIFixture.Send(kRepaint, -100f, -100f));
                Assert.True(quiet.IndexOf("Unable to find style", StringComparison.Ordinal) < 0, "the skin's own scrollbars are complete: " + quiet);
                known = false;
                console = EngineHost.CaptureConsole(() => GUIFixture.Send(kRepaint, -100f, -100f));
            });
            string[] names = { "nosuchbarthumb", "nosuchbarleftbutton", "nosuchbarrightbutton", "nosuchbarupbutton", "nosuchbardownbutton" };
            int at = 0;
            foreach (string name in names)
            {
                int found = console.IndexOf("'" + name + "'", at, StringComparison.Ordinal);
                Assert.True(found >= 0, name + " looked up after the one before: " + console);
                at = found;
            }
        }

        // Outside OnGUI they raise; without a trough or thumb style a slider ignores events.
        public static void SlidersRaiseOutsideOnGUIAndDoNothingWithoutStyles()
        {
            GUIStyle style = new GUIStyle();
            float value = 3f;
            GUIControlFixture.With(runner => {
                runner.body = () => {
                    value = GUI.HorizontalSlider(new Rect(0f, 0f, 100f, 20f), value, 0f, 10f, style, null);
                    value = GUI.VerticalSlider(new Rect(0f, 0f, 20f, 100f), value, 0f, 10f, null, style);
                };
                GUIFixture.Send(kMouseDown, 10f, 90f);
                GUIFixture.Send(kRepaint, 10f, 90f);
                Assert.Equal("3", Text(value), "the value given");
                Assert.Equal(0, GUIUtility.hotControl, "nothing held");
            });

            Action[] calls = {
                () => GUI.Slider(new Rect(0f, 0f, 10f, 10f), 0f, 0f, 0f, 1f, style, style, true, 1),
                () => GUI.Scrollbar(new Rect(0f, 0f, 10f, 10f), 0f, 0f, 0f, 1f, style, style, style, style, true),
                () => GUI.HorizontalSlider(new Rect(0f, 0f, 10f, 10f), 0f, 0f, 1f),
                () => GUI.VerticalScrollbar(new Rect(0f, 0f, 10f, 10f), 0f, 0f, 0f, 1f),
            };
            for (int i = 0; i < calls.Length; ++i)
                Assert.Throws<ArgumentException>(calls[i], "call " + i);
        }
    }
}
