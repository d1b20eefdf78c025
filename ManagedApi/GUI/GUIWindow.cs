namespace TarneEngine
{
    // Windows: the native window list keeps, orders, focuses and drags them and runs each one's
    // function back through CallWindowDelegate, inside a clip of the window's rectangle.
    public static partial class GUI
    {
        public delegate void WindowFunction(int id);

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text) { return DoWindow(id, clientRect, func, GUIContent.Temp(text), skin.window, skin, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image) { return DoWindow(id, clientRect, func, GUIContent.Temp(image), skin.window, skin, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content) { return DoWindow(id, clientRect, func, content, skin.window, skin, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return DoWindow(id, clientRect, func, GUIContent.Temp(text), style, skin, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return DoWindow(id, clientRect, func, GUIContent.Temp(image), style, skin, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style) { return DoWindow(id, clientRect, func, title, style, skin, true); }

        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text) { return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), skin.window, skin); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image) { return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), skin.window, skin); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content) { return DoModalWindow(id, clientRect, func, content, skin.window, skin); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), style, skin); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), style, skin); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style) { return DoModalWindow(id, clientRect, func, content, style, skin); }

        internal static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, GUISkin skin, bool forceRectOnLayout)
        {
            return INTERNAL_CALL_DoWindow(id, ref clientRect, func, title, style, skin, forceRectOnLayout);
        }

        internal static Rect DoModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style, GUISkin skin)
        {
            return INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, skin);
        }

        // The whole window (up to 10000 by 10000) is the drag handle.
        public static void DragWindow() { DragWindow(new Rect(0f, 0f, 10000f, 10000f)); }

        // Called by the native window list for each window on each GUI event; the order of the
        // parameters is fixed. An exception from the function leaves the window's skin current.
        static void CallWindowDelegate(WindowFunction func, int id, GUISkin windowSkin, int forceRect, float width, float height, GUIStyle style)
        {
            GUILayoutUtility.SelectCache(id, true);
            GUISkin previous = skin;
            bool layout = Event.current.type == EventType.Layout;
            if (layout)
            {
                GUILayoutOption[] options = forceRect != 0
                    ? new[] { new GUILayoutOption(GUILayoutOptionType.FixedWidth, width), new GUILayoutOption(GUILayoutOptionType.FixedHeight, height) }
                    : null;
                GUILayoutUtility.BeginWindowLayout(id, style, options);
            }
            skin = windowSkin;
            func(id);
            if (layout)
                GUILayoutUtility.DoLayout();
            skin = previous;
        }

        // The three references of the script's layout tree, which window functions replace with
        // their windows' own when they select their caches.
        struct LayoutTreeReferences
        {
            GUILayoutGroup topLevel;
            System.Collections.Generic.Stack<GUILayoutGroup> groupStack;
            GUILayoutGroup areas;

            internal static LayoutTreeReferences Remember()
            {
                GUILayoutUtility.LayoutCache current = GUILayoutUtility.current;
                return new LayoutTreeReferences { topLevel = current.topLevel, groupStack = current.groupStack, areas = current.areas };
            }

            internal void Restore()
            {
                GUILayoutUtility.LayoutCache current = GUILayoutUtility.current;
                current.topLevel = topLevel;
                current.groupStack = groupStack;
                current.areas = areas;
            }
        }

        // Both arguments are ignored.
        internal static void BeginWindows(int skinMode, int editorWindowInstanceID)
        {
            LayoutTreeReferences tree = LayoutTreeReferences.Remember();
            Matrix4x4 saved = matrix;
            Internal_BeginWindows();
            matrix = saved;
            tree.Restore();
        }

        internal static void EndWindows()
        {
            LayoutTreeReferences tree = LayoutTreeReferences.Remember();
            Internal_EndWindows();
            tree.Restore();
        }
    }
}
