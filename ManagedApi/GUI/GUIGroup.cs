namespace TarneEngine
{
    // Groups: a clipped sub-area whose top left becomes the origin of the controls inside.
    public static partial class GUI
    {

        public static void BeginGroup(Rect position) { BeginGroup(position, GUIContent.none, GUIStyle.none); }
        public static void BeginGroup(Rect position, string text) { BeginGroup(position, GUIContent.Temp(text), GUIStyle.none); }
        public static void BeginGroup(Rect position, Texture image) { BeginGroup(position, GUIContent.Temp(image), GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIContent content) { BeginGroup(position, content, GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIStyle style) { BeginGroup(position, GUIContent.none, style); }
        public static void BeginGroup(Rect position, string text, GUIStyle style) { BeginGroup(position, GUIContent.Temp(text), style); }
        public static void BeginGroup(Rect position, Texture image, GUIStyle style) { BeginGroup(position, GUIContent.Temp(image), style); }

        public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(groupHint, FocusType.Passive);
            // Only a group that shows something covers what lies under it.
            if (!ReferenceEquals(content, GUIContent.none) || !ReferenceEquals(style, GUIStyle.none))
            {
                Event e = Event.current;
                if (e.type == EventType.Repaint)
                    style.Draw(position, content, id, false);
                else if (position.Contains(e.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }
    }
}
