using System;
using GameScripts;
using TarneEngine;

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // Script windows: declared in a script's OnGUI, kept and ordered by the native window list, their
    // functions run back through the window caller the host installs as the player does.
    public static class GUIWindowTests
    {
        const int kMouseDown = 0;
        const int kMouseUp = 1;
        const int kMouseDrag = 3;
        const int kKeyDown = 4;
        const int kRepaint = 7;

        static string Text(Vector2 v) { return v.x + "," + v.y; }
        static string Text(Rect r) { return r.x + "," + r.y + "," + r.width + "," + r.height; }

        public static void AWindowFunctionRunsInTheLayoutPassAndItsEventWithItsSkinAndLocalMouse()
        {
            GUISkin custom = ScriptableObject.CreateInstance<GUISkin>();
            GUIRunnerScope.Run(runner => {
                runner.body = () => {
                    GUISkin outside = GUI.skin;
                    GUI.skin = custom;
                    GUI.Window(7, new Rect(20f, 30f, 60f, 40f), id => {
                        Recorder.Add(id + ":" + Event.current.type + (ReferenceEquals(GUI.skin, custom) ? " own skin " : " other skin ") +
                                     Text(Event.current.mousePosition));
                    }, "Title", GUIStyle.none);
                    GUI.skin = outside;
                };
                GUIFixture.Send(kMouseDown, 25f, 35f);
                Assert.Equal("7:Layout own skin 5,5 7:MouseDown own skin 5,5", Recorder.Take(), "after the declarations, then before them");
                GUIFixture.Send(kRepaint, 70f, 60f);
                Assert.Equal("7:Layout own skin 50,30 7:Repaint own skin 50,30", Recorder.Take(), "drawn after the script");
                GUIFixture.Send(kMouseDown, 5f, 5f);
                Assert.Equal("7:Layout own skin -15,-25", Recorder.Take(), "a press outside goes to no window");
            });
            Object.DestroyImmediate(custom);
        }

        public static void AWindowsLayoutTakesItsRectangleOnlyWhenForced()
        {
            GUIRunnerScope.Run(runner => {
                bool force = true;
                runner.body = () => {
                    GUI.DoWindow(5, new Rect(0f, 0f, 60f, 40f), id => {
                        GUILayoutUtility.GetRect(8f, 10f, GUIStyle.none);
                        if (Event.current.type == EventType.Repaint)
                            Recorder.Add(Text(GUILayoutUtility.current.topLevel.rect));
                    }, GUIContent.none, GUIStyle.none, GUI.skin, force);
                };
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("0,0,60,40", Recorder.Take(), "forced: the window's own size");
                force = false;
                GUIFixture.Send(kRepaint, 0f, 0f);
                string free = Recorder.Take();
                Assert.True(free.Length > 0 && free != "0,0,60,40", "not forced: sized by its content, got " + free);
            });
        }

        public static void BeginAndEndWindowsGiveTheScriptItsLayoutTreeAndSkinBack()
        {
            GUISkin custom = ScriptableObject.CreateInstance<GUISkin>();
            GUIRunnerScope.Run(runner => {
                runner.body = () => {
                    GUILayoutGroup top = GUILayoutUtility.current.topLevel;
                    object stack = GUILayoutUtility.current.groupStack, areas = GUILayoutUtility.current.areas;
                    GUISkin outside = GUI.skin;
                    GUI.BeginWindows(0, 0);
                    GUI.skin = custom;
                    GUI.Window(3, new Rect(0f, 0f, 50f, 50f), id => {
                        GUILayoutUtility.GetRect(8f, 10f, GUIStyle.none);
                        Recorder.Add("w:" + Event.current.type + (ReferenceEquals(GUILayoutUtility.current.topLevel, top) ? " script tree" : " own tree") +
                                     (ReferenceEquals(GUI.skin, custom) ? " own skin" : " other skin"));
                    }, "w", GUIStyle.none);
                    GUI.skin = outside;
                    GUI.EndWindows();
                    bool kept = ReferenceEquals(GUILayoutUtility.current.topLevel, top) && ReferenceEquals(GUILayoutUtility.current.groupStack, stack) &&
                                ReferenceEquals(GUILayoutUtility.current.areas, areas);
                    Recorder.Add(Event.current.type + (kept ? " tree kept" : " tree lost") + (ReferenceEquals(GUI.skin, outside) ? " skin back" : " skin lost"));
                };
                GUIFixture.Send(kRepaint, 100f, 100f);
                Assert.Equal("w:Layout own tree own skin Layout tree kept skin back w:Layout own tree own skin " +
                             "w:Repaint own tree own skin Repaint tree kept skin back", Recorder.Take(),
                             "the script's calls and then the manager's");
            });
            Object.DestroyImmediate(custom);
        }

        public static void DragWindowWithoutAHandleDragsByAnyPointOfTheWindow()
        {
            foreach (bool wholeWindow in new[] { true, false })
            {
                GUIRunnerScope.Run(runner => {
                    Rect rect = new Rect(20f, 30f, 60f, 40f);
                    runner.body = () => {
                        rect = GUI.Window(4, rect, id => {
                            if (wholeWindow)
                                GUI.DragWindow();
                            else
                                GUI.DragWindow(new Rect(0f, 0f, 60f, 10f));
                        }, "d", GUIStyle.none);
                    };
                    // Pressed near the bottom right corner, far from a title bar.
                    GUIFixture.Send(kMouseDown, 75f, 65f);
                    GUIFixture.Send(kMouseDrag, 85f, 85f);
                    GUIFixture.Send(kMouseUp, 85f, 85f);
                    GUIFixture.Send(kRepaint, 0f, 0f);
                    Assert.Equal(wholeWindow ? "30,50,60,40" : "20,30,60,40", Text(rect), wholeWindow ? "moved with the pointer" : "a title handle only");
                    Assert.Equal(0, GUIUtility.hotControl, "let go");
                });
            }
        }

        public static void OrderAndFocusDecideWhichWindowGetsPressesAndKeys()
        {
            GUIRunnerScope.Run(runner => {
                Action once = null;
                runner.body = () => {
                    if (once != null)
                    {
                        once();
                        once = null;
                    }
                    GUI.WindowFunction note = id => {
                        EventType type = Event.current.type;
                        if (type == EventType.MouseDown || type == EventType.KeyDown)
                            Recorder.Add(id + ":" + type);
                    };
                    GUI.Window(1, new Rect(0f, 0f, 50f, 50f), note, "1", GUIStyle.none);
                    GUI.Window(2, new Rect(25f, 25f, 50f, 50f), note, "2", GUIStyle.none);
                };
                GUIFixture.Send(kRepaint, 0f, 0f);
                object[][] steps = {
                    new object[] { "first declared in front", null, kMouseDown, "1:MouseDown" },
                    new object[] { "sent back", (Action)(() => GUI.BringWindowToBack(1)), kMouseDown, "2:MouseDown" },
                    new object[] { "brought forward", (Action)(() => GUI.BringWindowToFront(1)), kMouseDown, "1:MouseDown" },
                    new object[] { "keys to the focused window", (Action)(() => GUI.FocusWindow(2)), kKeyDown, "2:KeyDown" },
                    new object[] { "unfocused", (Action)(() => GUI.UnfocusWindow()), kKeyDown, "" },
                };
                foreach (object[] s in steps)
                {
                    once = (Action)s[1];
                    GUIFixture.Send((int)s[2], 40f, 40f);
                    Assert.Equal((string)s[3], Recorder.Take(), (string)s[0]);
                }
            });
        }

        public static void AModalWindowTakesEveryPressAndShieldsTheControlsBehindIt()
        {
            GUIRunnerScope.Run(runner => {
                bool modal = false;
                runner.body = () => {
                    if (modal)
                        GUI.ModalWindow(9, new Rect(0f, 0f, 30f, 30f), id => {
                            if (Event.current.type != EventType.Layout)
                                Recorder.Add(id + ":" + Event.current.type);
                        }, "m", GUIStyle.none);
                    EventType type = Event.current.type;
                    if (GUI.Button(new Rect(50f, 50f, 20f, 20f), "b"))
                        Recorder.Add("clicked");
                    if (type == EventType.MouseDown && GUIUtility.hotControl != 0)
                        Recorder.Add("button held");
                    if (type == EventType.Repaint)
                        Recorder.Add(GUIUtility.hasModalWindow ? "modal" : "none");
                };
                GUIFixture.Send(kMouseDown, 60f, 60f);
                GUIFixture.Send(kMouseUp, 60f, 60f);
                Assert.Equal("button held clicked", Recorder.Take(), "without a modal window the button works");
                modal = true;
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("modal", Recorder.Take(), "declared");
                GUIFixture.Send(kMouseDown, 60f, 60f);
                GUIFixture.Send(kMouseUp, 60f, 60f);
                Assert.Equal("9:Ignore 9:Ignore", Recorder.Take(), "a press outside goes to the modal window, outside its clip, and no further");
                GUIFixture.Send(kMouseDown, 10f, 10f);
                GUIFixture.Send(kMouseUp, 10f, 10f);
                Assert.Equal("9:MouseDown 9:MouseUp", Recorder.Take(), "a press inside it");
                modal = false;
                GUIFixture.Send(kRepaint, 0f, 0f);
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("none none", Recorder.Take(), "gone once no longer declared");
            });
        }

        static int[] Rgb(uint pixel) { return new[] { (int)(pixel & 0xFF), (int)((pixel >> 8) & 0xFF), (int)((pixel >> 16) & 0xFF) }; }

        static bool Near(int[] a, int[] b)
        {
            return Math.Abs(a[0] - b[0]) <= 3 && Math.Abs(a[1] - b[1]) <= 3 && Math.Abs(a[2] - b[2]) <= 3;
        }

        public static void AWindowDrawsItsStyleAndItsBackgroundShieldsTheControlsBehind()
        {
            ScreenFixture.Install(16, 16);
            GUIRunnerScope.Run(runner => {
                int shape = 0;
                bool framed = true;
                runner.body = () => {
                    Rect all = new Rect(0f, 0f, 16f, 16f);
                    if (shape == 1)
                        GUI.Box(all, GUIContent.none, GUI.skin.window);
                    else if (shape == 2)
                        GUI.Window(8, all, id => { }, GUIContent.none, framed ? GUI.skin.window : GUIStyle.none);
                };
                int[][] centre = new int[3][];
                for (shape = 0; shape < 3; ++shape)
                {
                    ImmediateFixture.BeginQuads();
                    ImmediateFixture.End();
                    GUIFixture.Send(kRepaint, -100f, -100f);
                    centre[shape] = Rgb(ImmediateFixture.Pixel(8, 8));
                }
                Assert.True(!Near(centre[0], centre[1]), "the window style shows against the cleared target");
                Assert.True(Near(centre[1], centre[2]), "the window draws its style as a box of it would");

                // A press the window's function leaves alone does not reach a control behind a framed window.
                shape = 2;
                foreach (bool f in new[] { true, false })
                {
                    framed = f;
                    runner.body = () => {
                        GUI.Window(8, new Rect(0f, 0f, 16f, 16f), id => { }, GUIContent.none, framed ? GUI.skin.window : GUIStyle.none);
                        EventType type = Event.current.type;
                        GUI.Button(new Rect(0f, 0f, 16f, 16f), "");
                        if (type == EventType.MouseDown && GUIUtility.hotControl != 0)
                            Recorder.Add("pressed behind");
                    };
                    Recorder.Take();
                    GUIFixture.Send(kMouseDown, 8f, 8f);
                    GUIFixture.Send(kMouseUp, 8f, 8f);
                    Assert.Equal(f ? "" : "pressed behind", Recorder.Take(), f ? "a framed window" : "a window without a background");
                }
            });
            ScreenFixture.Remove();
        }

        public static void AnExceptionFromAWindowFunctionIsLoggedUnlessItLeavesTheGUI()
        {
            // leaves through the GUI's exit, inside an open group
            foreach (bool[] c in new[] { new[] { false, false }, new[] { true, false }, new[] { false, true } })
            {
                bool exit = c[0], inGroup = c[1];
                GUIRunnerScope.Run(runner => {
                    runner.body = () => {
                        GUI.Window(6, new Rect(0f, 0f, 50f, 50f), id => {
                            if (Event.current.type != EventType.MouseDown)
                                return;
                            if (inGroup)
                                GUI.BeginGroup(new Rect(5f, 5f, 20f, 20f));
                            if (exit)
                                GUIUtility.ExitGUI();
                            throw new InvalidOperationException("broken window");
                        }, "x", GUIStyle.none);
                        Recorder.Add("declared");
                    };
                    string console = EngineHost.CaptureConsole(() => GUIFixture.Send(kMouseDown, 10f, 10f));
                    int logged = console.Split(new[] { "broken window" }, StringSplitOptions.None).Length - 1;
                    Assert.Equal(exit ? 0 : 1, logged, (exit ? "leaving the GUI is not reported" : "reported once") + ": " + console);
                    Assert.True(console.IndexOf("GUIClips", StringComparison.Ordinal) < 0, "the clips stay balanced: " + console);
                    Assert.Equal("declared declared", Recorder.Take(), "the script's OnGUI still runs in both passes");
                });
            }
        }
    }
}
