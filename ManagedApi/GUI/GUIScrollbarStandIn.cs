namespace TarneEngine
{
    // Temporary: the scrollbars' ids and clamp until the scrollbar controls arrive.
    public static partial class GUI
    {
        internal static readonly int sliderHint = "Slider".GetHashCode();

        static float StandInScrollbar(Rect position, float value, float size, float left, float right)
        {
            GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive, position);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive, position);
            return left < right ? Mathf.Clamp(value, left, right - size) : Mathf.Clamp(value, right, left - size);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style)
        {
            return StandInScrollbar(position, value, size, leftValue, rightValue);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle style)
        {
            return StandInScrollbar(position, value, size, topValue, bottomValue);
        }
    }
}
