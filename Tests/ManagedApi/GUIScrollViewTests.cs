using System;
using System.Runtime.CompilerServices;
using GameScripts;
using TarneEngine;

namespace TarneEngine.TestSupport
{
    public static class GUIWheelFixture
    {
        // One scroll-wheel step of (dx, dy) at a GUI point through the GUI manager.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Send(float x, float y, float dx, float dy);
    }

    // A script behaviour whose OnGUI runs the test's body; removed afterwards, passed or not.
    public static class GUIRunnerScope
    {
        public static void Run(Action<GUIRunner> test)
        {
            GUIRunner runner = new GameObject("runner").AddComponent<GUIRunner>();
            Recorder.Take();
            try
            {
                test(runner);
            }
            finally
            {
                Object.DestroyImmediate(runner.gameObject);
                Recorder.Take();
            }
        }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // Groups and scroll views inside a script's OnGUI, driven through the GUI manager.
    public static class GUIScrollViewTests
    {
        const int kMouseDown = 0;
        const int kRepaint = 7;

        static string Text(Vector2 v) { return v.x + "," + v.y; }
        static string Text(Rect r) { return r.x + "," + r.y + "," + r.width + "," + r.height; }

        public static void BarsAreAddedInOrderAndTheWidthIsTestedAgainOnlyAfterAVerticalBar()
        {
            GUIRunnerScope.Run(runner => {
                Rect view = new Rect();
                Rect visible = new Rect();
                Vector2 scroll = Vector2.zero;
                GUIStyle h = null, v = null;
                runner.body = () => {
                    h = GUI.skin.horizontalScrollbar;
                    v = GUI.skin.verticalScrollbar;
                    scroll = GUI.BeginScrollView(new Rect(0f, 0f, 100f, 100f), new Vector2(1000f, 1000f), view);
                    visible = GUI.TopScrollView().visibleRect;
                    GUI.EndScrollView();
                };
                GUIFixture.Send(kRepaint, 0f, 0f);
                float barHeight = h.fixedHeight + h.margin.top, barWidth = v.fixedWidth + v.margin.left;
                Assert.True(barHeight > 0f && barWidth > 0f, "the skin's bars take room");
                // Visible sizes with a horizontal bar, a vertical bar; the clip sizes the bars measure.
                float visibleHeight = 100f - h.fixedHeight + h.margin.top, visibleWidth = 100f - v.fixedWidth + v.margin.left;
                float clipHeight = 100f - barHeight, clipWidth = 100f - barWidth;
                float justTaller = clipHeight + 1f, justWider = clipWidth + 1f;
                // view width, view height, expected visible size, expected clamped scroll position
                object[][] cases = {
                    new object[] { "fits", 50f, 50f, 100f, 100f, 0f, 0f },
                    new object[] { "wider", 150f, 50f, 100f, visibleHeight, 150f - 100f, 0f },
                    new object[] { "wider, then taller than the clip", 150f, justTaller, visibleWidth, visibleHeight,
                                   150f - clipWidth, justTaller - clipHeight },
                    new object[] { "taller", 50f, 150f, visibleWidth, 100f, 0f, 150f - 100f },
                    new object[] { "taller, then wider than the clip", justWider, 150f, visibleWidth, visibleHeight,
                                   justWider - clipWidth, 150f - clipHeight },
                    new object[] { "both from the start", 150f, 150f, visibleWidth, visibleHeight, 150f - clipWidth, 150f - clipHeight },
                };
                foreach (object[] c in cases)
                {
                    view = new Rect(0f, 0f, (float)c[1], (float)c[2]);
                    GUIFixture.Send(kRepaint, 0f, 0f);
                    Assert.Equal(Text(new Vector2((float)c[3], (float)c[4])), Text(new Vector2(visible.width, visible.height)), c[0] + ": visible size");
                    Assert.Equal(Text(new Vector2((float)c[5], (float)c[6])), Text(scroll), c[0] + ": scroll clamped by the bars");
                }
            });
        }

        public static void WithoutBarStylesThePositionIsClampedAndOnlyPlaceholderIdsAreSpent()
        {
            GUIRunnerScope.Run(runner => {
                Vector2 given = Vector2.zero, result = Vector2.zero;
                int spent = 0;
                runner.body = () => {
                    int before = GUIUtility.GetControlID(FocusType.Passive);
                    result = GUI.BeginScrollView(new Rect(0f, 0f, 100f, 100f), given, new Rect(0f, 0f, 300f, 50f), false, false,
                                                 GUIStyle.none, GUIStyle.none);
                    spent = GUIUtility.GetControlID(FocusType.Passive) - before - 1;
                    GUI.EndScrollView();
                };
                foreach (Vector2[] c in new[] { new[] { new Vector2(500f, 20f), new Vector2(200f, 0f) },
                                                new[] { new Vector2(-5f, -5f), new Vector2(0f, 0f) },
                                                new[] { new Vector2(120f, 0f), new Vector2(120f, 0f) } })
                {
                    given = c[0];
                    GUIFixture.Send(kMouseDown, 0f, 0f);
                    Assert.Equal(Text(c[1]), Text(result), "clamped to [0, content - area] from " + Text(c[0]));
                    Assert.Equal(7, spent, "the view's own id and three for each axis");
                }
            });
        }

        public static void AScrollViewSpendsSevenIdsWhetherOrNotItsBarsShowButNoneWhenTheEventIsUsed()
        {
            GUIRunnerScope.Run(runner => {
                Rect view = new Rect(0f, 0f, 300f, 300f);
                bool used = false;
                runner.body = () => {
                    int before = GUIUtility.GetControlID(FocusType.Passive);
                    if (used && Event.current.type == EventType.Repaint)
                    {
                        Event.current.type = EventType.Used;
                        Vector2 kept = GUI.BeginScrollView(new Rect(20f, 30f, 100f, 100f), new Vector2(500f, 40f), view, false, false,
                                                           GUIStyle.none, GUIStyle.none);
                        Rect origin = GUIClip.Unclip(new Rect(0f, 0f, 0f, 0f));
                        Recorder.Add("used:" + Text(kept) + " origin " + origin.x + "," + origin.y);
                        GUI.EndScrollView();
                        return;
                    }
                    GUI.BeginScrollView(new Rect(20f, 30f, 100f, 100f), Vector2.zero, view);
                    // The inner control asks with a bar's hint: it would take a bar's id if the view spent fewer.
                    int inner = GUIUtility.GetControlID(GUI.sliderHint, FocusType.Passive);
                    GUI.EndScrollView();
                    Recorder.Add(Event.current.type + ":" + (inner - before));
                };
                GUIFixture.Send(kMouseDown, 0f, 0f);
                Assert.Equal("Layout:8 MouseDown:8", Recorder.Take(), "with both bars");
                view = new Rect(0f, 0f, 10f, 10f);
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("Layout:8 Repaint:8", Recorder.Take(), "without bars");
                used = true;
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("Layout:8 used:500,40 origin -480,-10", Recorder.Take(),
                             "a used event computes no bars, leaves the position and still pushes the clip");
            });
        }

        public static void AWheelStepScrollsTwentyUnitsOnTheNextBeginAndNeverPastTheContent()
        {
            GUIRunnerScope.Run(runner => {
                Rect view = new Rect(0f, 0f, 50f, 300f);
                Vector2 scroll = Vector2.zero;
                bool handleWheel = true;
                GUI.ScrollViewState state = null;
                runner.body = () => {
                    scroll = GUI.BeginScrollView(new Rect(10f, 10f, 100f, 100f), scroll, view);
                    state = GUI.TopScrollView();
                    if (Event.current.type == EventType.Layout)
                        Recorder.Add("layout " + Text(scroll));
                    GUI.EndScrollView(handleWheel);
                    if (Event.current.type == EventType.Used)
                        Recorder.Add("used");
                };
                GUIWheelFixture.Send(50f, 50f, 0f, 3f);
                Assert.Equal("layout 0,0 used", Recorder.Take(), "the step is taken");
                Assert.Equal("0,60", Text(state.scrollPosition), "three steps of 20");
                Assert.Equal("0,0", Text(scroll), "not yet given back");
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("layout 0,60", Recorder.Take(), "applied by the next begin");
                Assert.Equal("0,60", Text(scroll), "and kept");

                GUIWheelFixture.Send(50f, 50f, 0f, 20f);
                Assert.Equal("0,200", Text(state.scrollPosition), "clamped to the content less the visible height");
                Recorder.Take();
                foreach (object[] c in new[] { new object[] { 200f, 200f, true, "outside the area" },
                                               new object[] { 50f, 50f, false, "not handled" } })
                {
                    handleWheel = (bool)c[2];
                    GUIWheelFixture.Send((float)c[0], (float)c[1], 0f, -3f);
                    Assert.Equal("layout 0,200", Recorder.Take(), (string)c[3] + ": not used");
                    Assert.Equal("0,200", Text(state.scrollPosition), (string)c[3] + ": not moved");
                }

                // Content smaller than the area: the bound is 0, not negative.
                handleWheel = true;
                view = new Rect(0f, 0f, 50f, 50f);
                scroll = Vector2.zero;
                GUIFixture.Send(kRepaint, 0f, 0f);
                Recorder.Take();
                GUIWheelFixture.Send(50f, 50f, 2f, 3f);
                Assert.Equal("layout 0,0 used", Recorder.Take(), "a step inside the area is taken");
                Assert.Equal("0,0", Text(state.scrollPosition), "a small content stays in place");
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("layout 0,0", Recorder.Take(), "and the next layout pass gets it unmoved");
            });
        }

        public static void ScrollToMovesTheLeastToShowARectangleAndMarksItApplied()
        {
            GUIRunnerScope.Run(runner => {
                Vector2 scroll = new Vector2(0f, 50f);
                Rect? target = null;
                float groupY = 0f;
                GUI.ScrollViewState state = null;
                runner.body = () => {
                    scroll = GUI.BeginScrollView(new Rect(20f, 30f, 100f, 100f), scroll, new Rect(0f, 0f, 400f, 400f), false, false,
                                                 GUIStyle.none, GUIStyle.none);
                    state = GUI.TopScrollView();
                    if (target.HasValue && Event.current.type == EventType.Repaint)
                    {
                        GUI.BeginGroup(new Rect(0f, groupY, 400f, 400f));
                        GUI.ScrollTo(target.Value);
                        GUI.EndGroup();
                        target = null;
                    }
                    GUI.EndScrollView();
                };
                // target in content coordinates (of a group at groupY), position before, position after
                object[][] cases = {
                    new object[] { "inside", new Rect(10f, 60f, 20f, 20f), 0f, "0,50" },
                    new object[] { "below", new Rect(10f, 160f, 20f, 20f), 0f, "0,80" },
                    new object[] { "above", new Rect(0f, 10f, 20f, 20f), 0f, "0,10" },
                    new object[] { "right", new Rect(150f, 20f, 30f, 20f), 0f, "80,10" },
                    new object[] { "below, from inside a group", new Rect(90f, 60f, 20f, 20f), 100f, "80,80" },
                };
                foreach (object[] c in cases)
                {
                    target = (Rect)c[1];
                    groupY = (float)c[2];
                    GUIFixture.Send(kRepaint, 0f, 0f);
                    Assert.True(state.applyScroll, c[0] + ": marked to be applied");
                    GUIFixture.Send(kRepaint, 0f, 0f);
                    Assert.Equal((string)c[3], Text(scroll), c[0] + ": the position the next frame starts from");
                    Assert.True(!state.applyScroll, c[0] + ": applied once");
                }
            });
        }

        public static void ContainersOutsideOnGUIOrWithoutAnOpenViewRaiseAndChangeNothing()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.Throws<ArgumentException>(() => GUI.BeginGroup(r), "a group outside OnGUI");
            Assert.Throws<ArgumentException>(() => GUI.BeginScrollView(r, Vector2.zero, r, false, false, GUIStyle.none, GUIStyle.none, GUIStyle.none),
                                             "a scroll view outside OnGUI");
            Assert.Throws<InvalidOperationException>(() => GUI.EndScrollView(), "no open view outside OnGUI");
            GUIRunnerScope.Run(runner => {
                runner.body = () => {
                    GUI.BeginGroup(new Rect(10f, 20f, 50f, 50f));
                    try
                    {
                        GUI.EndScrollView();
                        Recorder.Add("ended");
                    }
                    catch (InvalidOperationException)
                    {
                        Rect origin = GUIClip.Unclip(new Rect(0f, 0f, 0f, 0f));
                        Recorder.Add("empty stack, group still open at " + origin.x + "," + origin.y);
                    }
                    try
                    {
                        GUI.ScrollTo(new Rect(0f, 0f, 1f, 1f));
                    }
                    catch (NullReferenceException)
                    {
                        Recorder.Add("no view to scroll");
                    }
                    GUI.EndGroup();
                };
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("empty stack, group still open at 10,20 no view to scroll empty stack, group still open at 10,20 no view to scroll",
                             Recorder.Take(), "in the layout pass and the repaint");
            });
        }

        public static void AGroupMovesTheOriginAndOnlyAGroupThatShowsSomethingTakesTheMouse()
        {
            GUIRunnerScope.Run(runner => {
                GUIContent content = GUIContent.none;
                GUIStyle style = GUIStyle.none;
                bool useBox = false;
                runner.body = () => {
                    if (Event.current.type != EventType.MouseDown)
                        return;
                    GUIUtility.mouseUsed = false;
                    GUI.BeginGroup(new Rect(10f, 20f, 50f, 50f), content, useBox ? GUI.skin.box : style);
                    GUI.BeginGroup(new Rect(5f, 5f, 20f, 20f));
                    Rect origin = GUIClip.Unclip(new Rect(0f, 0f, 0f, 0f));
                    GUI.EndGroup();
                    GUI.EndGroup();
                    Recorder.Add(origin.x + "," + origin.y + (GUIUtility.mouseUsed ? " used" : " free"));
                };
                object[][] cases = {
                    new object[] { "nothing shown", GUIContent.none, false, 15f, 25f, "15,25 free" },
                    new object[] { "a text", new GUIContent("g"), false, 15f, 25f, "15,25 used" },
                    new object[] { "a style", GUIContent.none, true, 15f, 25f, "15,25 used" },
                    new object[] { "a text, mouse outside", new GUIContent("g"), false, 100f, 100f, "15,25 free" },
                };
                foreach (object[] c in cases)
                {
                    content = (GUIContent)c[1];
                    useBox = (bool)c[2];
                    GUIFixture.Send(kMouseDown, (float)c[3], (float)c[4]);
                    Assert.Equal((string)c[5], Recorder.Take(), (string)c[0]);
                }
            });
        }

        public static void AStyledGroupDrawsItsStyleInARepaint()
        {
            ScreenFixture.Install(16, 16);
            GUIRunnerScope.Run(runner => {
                bool styled = false;
                runner.body = () => {
                    GUI.BeginGroup(new Rect(0f, 0f, 16f, 16f), GUIContent.none, styled ? GUI.skin.button : GUIStyle.none);
                    GUI.EndGroup();
                };
                foreach (bool s in new[] { false, true })
                {
                    styled = s;
                    ImmediateFixture.BeginQuads();
                    ImmediateFixture.End();
                    GUIFixture.Send(kRepaint, -100f, -100f);
                    uint pixel = ImmediateFixture.Pixel(8, 8);
                    int g = (int)((pixel >> 8) & 0xFF);
                    Assert.Equal(s, Math.Abs(g - 216) <= 3, (s ? "the button style" : "nothing") + " at the centre: " + pixel.ToString("X8"));
                }
            });
            ScreenFixture.Remove();
        }
    }
}
