namespace TarneEngine
{
    // Areas and scroll views of automatic layout: an area is a free-standing group placed at the
    // caller's rectangle and laid out on its own; a scroll view is a group that may be smaller than
    // its content, shown through GUI's scroll view.
    public static partial class GUILayout
    {
        public static void BeginArea(Rect screenRect) { BeginArea(screenRect, GUIContent.none, GUIStyle.none); }
        public static void BeginArea(Rect screenRect, string text) { BeginArea(screenRect, GUIContent.Temp(text), GUIStyle.none); }
        public static void BeginArea(Rect screenRect, Texture image) { BeginArea(screenRect, GUIContent.Temp(image), GUIStyle.none); }
        public static void BeginArea(Rect screenRect, GUIContent content) { BeginArea(screenRect, content, GUIStyle.none); }
        public static void BeginArea(Rect screenRect, GUIStyle style) { BeginArea(screenRect, GUIContent.none, style); }
        public static void BeginArea(Rect screenRect, string text, GUIStyle style) { BeginArea(screenRect, GUIContent.Temp(text), style); }
        public static void BeginArea(Rect screenRect, Texture image, GUIStyle style) { BeginArea(screenRect, GUIContent.Temp(image), style); }

        public static void BeginArea(Rect screenRect, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            GUILayoutGroup g = GUILayoutUtility.BeginAreaGroup(style, typeof(GUILayoutGroup));
            if (Event.current.type == EventType.Layout)
            {
                g.resetCoords = true;
                g.minWidth = g.maxWidth = screenRect.width;
                g.minHeight = g.maxHeight = screenRect.height;
                // The previous right and bottom edges are kept; the layout pass sets the size.
                g.rect = new Rect(screenRect.x, screenRect.y, g.rect.xMax - screenRect.x, g.rect.yMax - screenRect.y);
            }
            GUI.BeginGroup(g.rect, content, style);
        }

        public static void EndArea()
        {
            GUIUtility.CheckOnGUI();
            if (Event.current.type == EventType.Used)
                return;
            GUILayoutUtility.current.groupStack.Pop();
            GUILayoutUtility.current.topLevel = GUILayoutUtility.current.groupStack.Peek();
            GUI.EndGroup();
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, params GUILayoutOption[] options)
        {
            return BeginScrollView(scrollPosition, false, false, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
            params GUILayoutOption[] options)
        {
            GUISkin skin = GUI.skin;
            return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, skin.horizontalScrollbar,
                skin.verticalScrollbar, skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
            params GUILayoutOption[] options)
        {
            return BeginScrollView(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
            GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, params GUILayoutOption[] options)
        {
            return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar,
                verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
            GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background, params GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            GUIScrollLayoutGroup g = (GUIScrollLayoutGroup)GUILayoutUtility.BeginGroup(background, null, typeof(GUIScrollLayoutGroup));
            if (Event.current.type == EventType.Layout)
            {
                g.resetCoords = true;
                g.isVertical = true;
                g.stretchWidth = 1;
                g.stretchHeight = 1;
                g.verticalScrollbar = verticalScrollbar;
                g.horizontalScrollbar = horizontalScrollbar;
                g.needsVerticalScrollbar = alwaysShowVertical;
                g.needsHorizontalScrollbar = alwaysShowHorizontal;
                g.ApplyOptions(options);
            }
            return GUI.BeginScrollView(g.rect, scrollPosition, new Rect(0f, 0f, g.clientWidth, g.clientHeight),
                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
        }

        public static void EndScrollView() { EndScrollView(true); }

        public static void EndScrollView(bool handleScrollWheel)
        {
            GUILayoutUtility.EndGroup("GUILayout.EndScrollView");
            GUI.EndScrollView(handleScrollWheel);
        }
    }
}
