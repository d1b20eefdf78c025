using System;
using System.Runtime.CompilerServices;
using GameScripts;
using TarneEngine;

namespace TarneEngine.TestSupport
{
    public static class GUIFixture
    {
        // One event of the given type at a GUI point through the GUI manager; true when it was used.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Send(int type, float x, float y);
        // Queues an event as the shell queues input; ProcessQueue dispatches the queue as the frame does.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Queue(int type, float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ProcessQueue();
    }
}

namespace GameScripts
{
    // Notes the type of every event it sees; uses the mouse down when asked to.
    public class GUIEventNoter : MonoBehaviour
    {
        public bool useMouseDown;

        protected void Note()
        {
            Recorder.Add(name + ":" + Event.current.type);
            if (useMouseDown && Event.current.type == EventType.MouseDown)
                Event.current.Use();
        }

        void OnGUI() { Note(); }
    }

    public class GUIPlainNoter : GUIEventNoter
    {
        void Awake() { useGUILayout = false; }
        void OnGUI() { Note(); }
    }

    // Asks automatic layout for rectangles of a fixed height; after the layout pass it may ask for
    // one more than it recorded.
    public class GUIRectTaker : MonoBehaviour
    {
        public int count = 1;
        public float height = 10f;
        public bool askOneMore;

        void OnGUI()
        {
            bool layout = Event.current.type == EventType.Layout;
            int asks = count + (askOneMore && !layout ? 1 : 0);
            for (int i = 0; i < asks; ++i)
            {
                try
                {
                    Rect r = GUILayoutUtility.GetRect(8f, height, GUIStyle.none);
                    if (!layout)
                        Recorder.Add(name + ":" + r.y + "+" + r.height);
                }
                catch (ArgumentException)
                {
                    Recorder.Add(name + ":raised");
                }
            }
        }
    }
}

namespace GameScripts
{
    // Draws its texture over its rectangle in every repaint.
    public class GUITextureDrawer : MonoBehaviour
    {
        public Texture image;
        public Rect rect;
        public ScaleMode mode;

        void OnGUI() { GUI.DrawTexture(rect, image, mode); }
    }

    // A repeat button at the top left; notes what it answered for each event but the layout pass,
    // and whether the skin it met is the current one.
    public class GUIRepeatPresser : MonoBehaviour
    {
        void OnGUI()
        {
            EventType type = Event.current.type;
            bool pressed = GUI.RepeatButton(new Rect(0f, 0f, 10f, 10f), "r");
            if (type != EventType.Layout)
                Recorder.Add(type + ":" + pressed + (Event.current.type == EventType.Used ? " taken" : ""));
            Recorder.Add(ReferenceEquals(GUI.skin, GUISkin.current) && GUI.skin != null ? "current" : "other skin");
        }
    }

    // Runs a test's code in its OnGUI.
    public class GUIRunner : MonoBehaviour
    {
        public Action body;
        public bool ran;

        void OnGUI()
        {
            ran = true;
            if (body != null)
                body();
        }
    }

    // A button of the default skin over the whole 16 x 16 target.
    public class GUISkinButton : MonoBehaviour
    {
        void OnGUI() { GUI.Button(new Rect(0f, 0f, 16f, 16f), ""); }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // OnGUI of script behaviours driven through the GUI manager as the frame dispatches input.
    public static class GUIFrameTests
    {
        const int kMouseDown = 0;

        static T Add<T>(string name) where T : Component
        {
            return new GameObject(name).AddComponent<T>();
        }

        // Runs the test over the given behaviours and removes them afterwards, passed or not.
        static void With(Component[] components, Action test)
        {
            Recorder.Take();
            try
            {
                test();
            }
            finally
            {
                foreach (Component c in components)
                    Object.DestroyImmediate(c.gameObject);
                Recorder.Take();
            }
        }

        public static void EachEventReachesOnGUIOnceAfterTheLayoutPass()
        {
            GUIEventNoter a = Add<GUIEventNoter>("a");
            GUIEventNoter b = Add<GUIEventNoter>("b");
            With(new Component[] { a, b }, () => {
                Assert.True(!GUIFixture.Send(kMouseDown, 1f, 1f), "nobody used it");
                Assert.Equal("a:Layout b:Layout a:MouseDown b:MouseDown", Recorder.Take(), "layout for all, then the event");
                Assert.True(Event.current != null, "the master event stays current");
            });
        }

        public static void AUsedMouseDownStopsTheRestAndPlainBehavioursGoFirst()
        {
            GUIEventNoter first = Add<GUIEventNoter>("l1");
            GUIEventNoter second = Add<GUIEventNoter>("l2");
            GUIPlainNoter plain = Add<GUIPlainNoter>("p");
            With(new Component[] { first, second, plain }, () => {
                first.useMouseDown = true;
                Assert.True(GUIFixture.Send(kMouseDown, 1f, 1f), "used");
                Assert.Equal("p:MouseDown l1:Layout l2:Layout l1:MouseDown", Recorder.Take(), "the second never sees it");

                plain.useMouseDown = true;
                Assert.True(GUIFixture.Send(kMouseDown, 1f, 1f), "used by the plain one");
                Assert.Equal("p:MouseDown l1:Layout l2:Layout", Recorder.Take(), "the layout pass still runs");
            });
        }

        public static void ExceptionsAreLoggedOnceUnlessTheyLeaveTheGUI()
        {
            foreach (int kind in new[] { 0, 1, 2 })
            {
                GUIThrower.kind = kind;
                GUIThrower thrower = Add<GUIThrower>("t");
                With(new Component[] { thrower }, () => {
                    string console = EngineHost.CaptureConsole(() => GUIFixture.Send(kMouseDown, 1f, 1f));
                    int logged = console.Split(new[] { "broken GUI" }, StringSplitOptions.None).Length - 1;
                    Assert.Equal(kind == 0 ? 1 : 0, logged, "logged times for kind " + kind);
                    Assert.Equal("t.OnGUI t.OnGUI", Recorder.Take(), "the event pass runs after a failed layout pass");
                    Assert.Equal(0, GUIUtility.Internal_GetGUIDepth(), "the pass is closed");
                });
            }
        }

        public static void BehavioursKeepTheirOwnLayoutAndAFourthRectRaises()
        {
            GUIRectTaker one = Add<GUIRectTaker>("one");
            one.height = 20f;
            GUIRectTaker three = Add<GUIRectTaker>("three");
            three.count = 3;
            three.height = 5f;
            With(new Component[] { one, three }, () => {
                GUIFixture.Send(kMouseDown, 1f, 1f);
                Assert.Equal("one:0+20 three:0+5 three:5+5 three:10+5", Recorder.Take(), "each tree placed on its own");

                three.askOneMore = true;
                GUIFixture.Send(kMouseDown, 1f, 1f);
                Assert.Equal("one:0+20 three:0+5 three:5+5 three:10+5 three:raised", Recorder.Take(), "three recorded, four asked");
            });
        }
    
        // EndGUI places the recorded tree only for the layout types that ask for it and only in
        // the Layout event, and always hands the behaviour its own tree back.
        public static void EndGUIPlacesTheTreeForItsLayoutTypeInTheLayoutPassOnly()
        {
            GUIRunner runner = Add<GUIRunner>("end");
            ScreenFixture.Install(16, 16);
            With(new Component[] { runner }, () => {
                string seen = "";
                GUILayoutEntry entry = null;
                runner.body = () => {
                    GUILayoutGroup own = GUILayoutUtility.current.topLevel;
                    if (Event.current.type == EventType.Layout)
                    {
                        GUILayoutUtility.GetRect(8f, 10f, GUIStyle.none);
                        entry = own.entries[0];
                        foreach (int layoutType in new[] { 0, 3, -1, 1 })
                        {
                            GUIUtility.EndGUI(layoutType);
                            seen += layoutType + ":" + entry.rect.height + " ";
                        }
                        GUILayoutUtility.SelectCache(-58, false);
                        GUIUtility.EndGUI(3);
                        seen += ReferenceEquals(own, GUILayoutUtility.current.topLevel) ? "own tree " : "other tree ";
                    }
                    else if (Event.current.type == EventType.Repaint)
                    {
                        entry.rect = new Rect(1f, 2f, 3f, 4f);
                        GUIUtility.EndGUI(1);
                        seen += "repaint:" + entry.rect;
                    }
                };
                GUIFixture.Send((int)EventType.Repaint, 0f, 0f);
                Assert.Equal("0:0 3:0 -1:0 1:10 own tree repaint:" + new Rect(1f, 2f, 3f, 4f), seen,
                             "placed by type 1 in the layout pass, left alone by the other types and in a repaint");
            });
            ScreenFixture.Remove();
        }

        public static void DrawTextureOfAZeroSizedRectangleDrawsNothing()
        {
            Texture2D red = new Texture2D(2, 2);
            red.SetPixels(new Color[] { Color.red, Color.red, Color.red, Color.red });
            red.Apply();
            GUITextureDrawer drawer = Add<GUITextureDrawer>("d");
            drawer.image = red;
            ScreenFixture.Install(16, 16);
            With(new Component[] { drawer }, () => {
                Rect[] rects = { new Rect(0f, 0f, 16f, 0f), new Rect(0f, 0f, 0f, 16f), new Rect(0f, 0f, 0f, 0f), new Rect(0f, 0f, 16f, 16f) };
                foreach (ScaleMode mode in new[] { ScaleMode.Stretch, ScaleMode.Crop, ScaleMode.Fit })
                foreach (Rect r in rects)
                {
                    drawer.rect = r;
                    drawer.mode = mode;
                    ImmediateFixture.BeginQuads();
                    ImmediateFixture.End();
                    GUIFixture.Send((int)EventType.Repaint, 0f, 0f);
                    bool filled = r.width > 0f && r.height > 0f;
                    uint pixel = ImmediateFixture.Pixel(8, 8);
                    Assert.Equal(filled, (pixel & 0xFF) > 0x80, "red at the centre for " + mode + " " + r + ": " + pixel.ToString("X8"));
                }
            });
            ScreenFixture.Remove();
            Object.DestroyImmediate(red);
        }
    
        public static void TheBuiltinSkinLoadsOnceWithItsStylesFontAndSettings()
        {
            GUISkin skin = GUIUtility.Internal_LoadSkin(0, typeof(GUISkin)) as GUISkin;
            Assert.True(skin != null, "the built-in skin resolves");
            Assert.True(ReferenceEquals(skin, GUIUtility.Internal_LoadSkin(0, typeof(GUISkin))), "the same skin again");
            Assert.True(GUIUtility.Internal_LoadSkin(1, typeof(GUISkin)) == null, "other modes are never filled");
            Assert.Equal("Arial", skin.font.name, "its font");
            Assert.Equal("button", skin.button.name, "the second style");
            Assert.Equal("scrollview", skin.scrollView.name, "the last of the twenty");
            Assert.Exactly(15f, skin.horizontalScrollbar.fixedHeight, "a stored fixed height");
            Assert.True(ReferenceEquals(skin.button, skin.FindStyle("BUTTON")), "found by any case");
            Assert.Equal(new Color(0.5f, 0.5f, 1f, 1f), skin.settings.selectionColor, "the settings after the custom styles");
        }

        public static void ADefaultSkinButtonShowsItsNormalBackground()
        {
            GUISkinButton button = Add<GUISkinButton>("button");
            ScreenFixture.Install(16, 16);
            With(new Component[] { button }, () => {
                ImmediateFixture.BeginQuads();
                ImmediateFixture.End();
                GUIFixture.Send((int)EventType.Repaint, -100f, -100f);
                uint pixel = ImmediateFixture.Pixel(8, 8);
                int r = (int)(pixel & 0xFF), g = (int)((pixel >> 8) & 0xFF), b = (int)((pixel >> 16) & 0xFF);
                Assert.True(Math.Abs(r - 43) <= 3 && Math.Abs(g - 216) <= 3 && Math.Abs(b - 56) <= 3,
                            "the button image's inner colour at the centre: " + pixel.ToString("X8"));
            });
            ScreenFixture.Remove();
        }
    
        // A 256 x 128 image: red left quarter, green middle half, blue right quarter.
        static Texture2D Bands()
        {
            Texture2D bands = new Texture2D(256, 128);
            Color[] pixels = new Color[256 * 128];
            for (int i = 0; i < pixels.Length; ++i)
            {
                int x = i % 256;
                pixels[i] = x < 64 ? Color.red : x < 192 ? Color.green : Color.blue;
            }
            bands.SetPixels(pixels);
            bands.Apply();
            return bands;
        }

        static char Hue(uint pixel)
        {
            uint r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF;
            return r > 0x80 ? 'r' : g > 0x80 ? 'g' : b > 0x80 ? 'b' : '.';
        }

        public static void DrawTextureCropsOrFitsAWideImageAndOnlyInARepaint()
        {
            Texture2D bands = Bands();
            GUITextureDrawer drawer = Add<GUITextureDrawer>("d");
            drawer.image = bands;
            drawer.rect = new Rect(0f, 0f, 16f, 16f);
            ScreenFixture.Install(16, 16);
            With(new Component[] { drawer }, () => {
                // Left edge, centre and right edge of the middle row; then a row in the top quarter.
                foreach (object[] c in new[] { new object[] { ScaleMode.Stretch, "rgb", 'r' },
                                               new object[] { ScaleMode.Crop, "ggg", 'g' },
                                               new object[] { ScaleMode.Fit, "rgb", '.' } })
                {
                    drawer.mode = (ScaleMode)c[0];
                    ImmediateFixture.BeginQuads();
                    ImmediateFixture.End();
                    GUIFixture.Send((int)EventType.Repaint, 0f, 0f);
                    string row = new string(new[] { Hue(ImmediateFixture.Pixel(1, 8)), Hue(ImmediateFixture.Pixel(8, 8)), Hue(ImmediateFixture.Pixel(14, 8)) });
                    Assert.Equal((string)c[1], row, drawer.mode + ": the middle row");
                    Assert.Equal((char)c[2], Hue(ImmediateFixture.Pixel(1, 14)), drawer.mode + ": the top quarter");
                }

                drawer.image = null;
                string console = EngineHost.CaptureConsole(() => GUIFixture.Send(kMouseDown, 1f, 1f));
                Assert.True(console.IndexOf("null texture", StringComparison.Ordinal) < 0, "nothing logged outside a repaint: " + console);
            });
            ScreenFixture.Remove();
            Object.DestroyImmediate(bands);
        }

        public static void ARepeatButtonReleasedOutsideIsNotPressedAndLetsGo()
        {
            GUIRepeatPresser presser = Add<GUIRepeatPresser>("r");
            With(new Component[] { presser }, () => {
                GUIFixture.Send(kMouseDown, 5f, 5f);
                Assert.Equal("current MouseDown:False taken current", Recorder.Take(), "pressed inside, in the default skin");
                Assert.True(GUIUtility.hotControl != 0, "held");
                GUIFixture.Send(1, 50f, 50f);
                Assert.Equal("current MouseUp:False taken current", Recorder.Take(), "released outside");
                Assert.Equal(0, GUIUtility.hotControl, "no hot control is left");
            });
        }
    }
}
