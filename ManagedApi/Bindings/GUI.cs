// The immediate-mode GUI's state for the code of the running OnGUI: colours, flags, depth,
// tooltips and named controls. The calls still declared without parameters and result are answered
// with a zero value until the controls that use them are written.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUI
    {
        public static Color color { get { Color c; INTERNAL_get_color(out c); return c; } set { INTERNAL_set_color(ref value); } }
        public static Color backgroundColor { get { Color c; INTERNAL_get_backgroundColor(out c); return c; } set { INTERNAL_set_backgroundColor(ref value); } }
        public static Color contentColor { get { Color c; INTERNAL_get_contentColor(out c); return c; } set { INTERNAL_set_contentColor(ref value); } }
        public static extern bool changed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern int depth { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static void Label(Rect position, GUIContent content, GUIStyle style) { INTERNAL_CALL_DoLabel(ref position, content, style != null ? style.m_Ptr : System.IntPtr.Zero); }
        public static bool Button(Rect position, GUIContent content, GUIStyle style) { return INTERNAL_CALL_DoButton(ref position, content, style != null ? style.m_Ptr : System.IntPtr.Zero); }
        internal static bool DoToggle(Rect position, int id, bool value, GUIContent content, System.IntPtr style) { return INTERNAL_CALL_DoToggle(ref position, id, value, content, style); }
        public static string tooltip { get { return Internal_GetTooltip() ?? ""; } set { Internal_SetTooltip(value); } }
        // The tooltip of the control under the mouse; null when there is none.
        public static string mouseTooltip { get { return Internal_GetMouseTooltip(); } }
        // Kept for a script that shows the tooltip; nothing in the engine reads it.
        public static Rect tooltipRect { get { return s_ToolTipRect; } set { s_ToolTipRect = value; } }
        static Rect s_ToolTipRect;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_color(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_backgroundColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_backgroundColor(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_contentColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_contentColor(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_GetTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_SetTooltip(string value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_GetMouseTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, System.IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, System.IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNextControlName(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetNameOfFocusedControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusControl(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content, System.IntPtr style);
        internal static extern bool usePageScrollbars { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style, GUISkin skin);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, GUISkin skin, bool forceRectOnLayout);
        public static void DragWindow(Rect position) { INTERNAL_CALL_DragWindow(ref position); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DragWindow(ref Rect position);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToFront(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToBack(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusWindow(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnfocusWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_BeginWindows();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_EndWindows();
    }
}
