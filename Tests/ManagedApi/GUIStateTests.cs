using System;
using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The immediate-mode GUI's state as script code reads and writes it.
    public static class GUIStateTests
    {
        static object Internal(Type type, string method)
        {
            return type.GetMethod(method, BindingFlags.NonPublic | BindingFlags.Static).Invoke(null, null);
        }

        public static void ColoursFlagsAndDepthKeepWhatIsSet()
        {
            Color saved = GUI.color;
            GUI.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            GUI.backgroundColor = Color.red;
            GUI.contentColor = new Color(0f, 1f, 0f, 0.5f);
            Assert.Equal(new Color(0.25f, 0.5f, 0.75f, 1f), GUI.color, "colour");
            Assert.Equal(Color.red, GUI.backgroundColor, "background colour");
            Assert.Equal(new Color(0f, 1f, 0f, 0.5f), GUI.contentColor, "content colour");
            GUI.color = saved;
            GUI.backgroundColor = saved;
            GUI.contentColor = saved;

            GUI.changed = true;
            Assert.True(GUI.changed, "changed");
            GUI.changed = false;
            GUI.enabled = false;
            Assert.True(!GUI.enabled, "disabled");
            GUI.enabled = true;
            GUI.depth = -3;
            Assert.Equal(-3, GUI.depth, "depth");
            GUI.depth = 0;
        }

        public static void TooltipsPreferTheMouseOneAndNullClearsThem()
        {
            GUI.tooltip = "both";
            Assert.Equal("both", GUI.tooltip, "set");
            Assert.Equal("both", (string)Internal(typeof(GUI), "Internal_GetMouseTooltip"), "mouse tooltip too");
            GUI.tooltip = "a\uD800b";
            Assert.Equal("a\uD800b", GUI.tooltip, "a lone surrogate is kept");
            GUI.tooltip = null;
            Assert.Equal("", GUI.tooltip, "cleared");
            Assert.True(Internal(typeof(GUI), "Internal_GetMouseTooltip") == null, "no mouse tooltip");
        }

        public static void MouseTooltipTooltipRectHintsAndScaleModeNumbers()
        {
            GUI.tooltip = "hover";
            Assert.Equal("hover", GUI.mouseTooltip, "the mouse tooltip");
            GUI.tooltip = null;
            Assert.True(GUI.mouseTooltip == null, "none");
            GUI.tooltipRect = new Rect(1f, 2f, 3f, 4f);
            Assert.Equal(new Rect(1f, 2f, 3f, 4f), GUI.tooltipRect, "kept");
            GUI.tooltipRect = new Rect();
            int[] hints = { GUI.boxHint, GUI.repeatButtonHint, GUI.toggleHint, GUI.buttonGridHint, GUI.sliderHint,
                            GUI.groupHint, GUI.scrollViewHint };
            for (int i = 0; i < hints.Length; i++)
                for (int j = i + 1; j < hints.Length; j++)
                    Assert.True(hints[i] != hints[j], "hints " + i + " and " + j + " differ");
            Assert.Equal(0, (int)ScaleMode.Stretch, "stretch");
            Assert.Equal(1, (int)ScaleMode.Crop, "crop");
            Assert.Equal(2, (int)ScaleMode.Fit, "fit");
        }

        public static void IdsOutsideOnGUIArePermanentAndTheHotControlIsShared()
        {
            int a = GUIUtility.GetControlID(5, FocusType.Keyboard);
            int b = GUIUtility.GetControlID(5, FocusType.Keyboard, new Rect(0f, 0f, 10f, 10f));
            Assert.True(b > a, "every id is new");
            Assert.True(GUIUtility.GetPermanentControlID() > b, "permanent ids share the counter");
            GUIUtility.hotControl = 42;
            Assert.Equal(42, GUIUtility.hotControl, "hot control");
            GUIUtility.hotControl = 0;
            GUIUtility.keyboardControl = 7;
            Assert.Equal(7, GUIUtility.keyboardControl, "keyboard control");
            GUIUtility.keyboardControl = 0;
            Assert.True(!GUIUtility.hasModalWindow, "no modal window");
            Assert.Equal(0, (int)Internal(typeof(GUIUtility), "Internal_GetGUIDepth"), "outside any GUI call");
        }

        public static void NamedControlsAndNullNames()
        {
            GUI.SetNextControlName(null);
            GUI.FocusControl(null);
            Assert.Equal(0, GUIUtility.keyboardControl, "an unknown name clears the focus");
            Assert.Equal("", GUI.GetNameOfFocusedControl(), "no focused name");
        }

        public static void NativeControlsCheckTheirStyleAndTakeNullContent()
        {
            Rect r = new Rect(0f, 0f, 20f, 20f);
            Assert.Throws<NullReferenceException>(() => GUI.Button(r, new GUIContent("b"), null), "button without a style");
            Assert.Throws<NullReferenceException>(() => GUI.Label(r, GUIContent.none, null), "label without a style");
            GUIStyle style = new GUIStyle();
            GUI.Label(r, (GUIContent)null, style);
            Assert.True(!GUI.Button(r, (GUIContent)null, style), "no click outside any event");
            MethodInfo toggle = typeof(GUI).GetMethod("DoToggle", BindingFlags.NonPublic | BindingFlags.Static);
            FieldInfo ptr = typeof(GUIStyle).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            Assert.Equal(true, (bool)toggle.Invoke(null, new object[] { r, 5, true, new GUIContent("t", "tip"), ptr.GetValue(style) }), "value kept");
        }

        public static void CopyBufferTextFieldFlagAndUnknownWindows()
        {
            GUIUtility.systemCopyBuffer = "h\u00e9llo";
            Assert.Equal("h\u00e9llo", GUIUtility.systemCopyBuffer, "copied text");
            GUIUtility.systemCopyBuffer = null;
            Assert.Equal("", GUIUtility.systemCopyBuffer, "null stores the empty text");
            PropertyInfo textField = typeof(GUIUtility).GetProperty("textFieldInput", BindingFlags.NonPublic | BindingFlags.Static);
            textField.SetValue(null, true, null);
            Assert.Equal(true, (bool)textField.GetValue(null, null), "a text field owns the keyboard");
            textField.SetValue(null, false, null);
            Assert.Equal(false, (bool)textField.GetValue(null, null), "and lets it go");
            Assert.Equal(2f, (float)typeof(GUISettings).GetMethod("Internal_GetCursorFlashSpeed", BindingFlags.NonPublic | BindingFlags.Static).Invoke(null, null), "cursor blink");
            Assert.Equal(true, (bool)typeof(GUI).GetProperty("usePageScrollbars", BindingFlags.NonPublic | BindingFlags.Static).GetValue(null, null), "page scrollbars");
            // Ids of no window of this pass change nothing.
            GUI.BringWindowToFront(42);
            GUI.BringWindowToBack(42);
            GUI.FocusWindow(42);
            GUI.UnfocusWindow();
            GUI.DragWindow(new Rect(0f, 0f, 10f, 10f));
            typeof(GUILayoutUtility).GetMethod("Internal_MoveWindow", BindingFlags.NonPublic | BindingFlags.Static).Invoke(null, new object[] { 42, new Rect(1f, 2f, 3f, 4f) });
            // Called through a delegate: invoking an internal call that returns a structure through
            // reflection fails in this runtime.
            Func<int, Rect> windowRect = (Func<int, Rect>)Delegate.CreateDelegate(typeof(Func<int, Rect>),
                typeof(GUILayoutUtility).GetMethod("Internal_GetWindowRect", BindingFlags.NonPublic | BindingFlags.Static));
            Rect none = windowRect(42);
            Assert.Equal(new Rect(0f, 0f, 0f, 0f), none, "no such window");
        }
    }
}
