namespace TarneEngine
{
    // Temporary: the scroll view's bars take the ids and clamp of scrollbars until the scrollbar
    // controls arrive; private names, so that nothing else comes to rely on them.
    public static partial class GUI
    {
        internal static readonly int scrollbarHintStandIn = "Slider".GetHashCode();

        static float StandInScrollbar(Rect position, float value, float size, float left, float right)
        {
            GUIUtility.GetControlID(scrollbarHintStandIn, FocusType.Passive, position);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive, position);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive, position);
            return left < right ? Mathf.Clamp(value, left, right - size) : Mathf.Clamp(value, right, left - size);
        }
    }
}
