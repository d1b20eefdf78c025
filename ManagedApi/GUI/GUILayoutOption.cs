namespace TarneEngine
{
    internal enum GUILayoutOptionType
    {
        FixedWidth = 0,
        FixedHeight = 1,
        MinWidth = 2,
        MaxWidth = 3,
        MinHeight = 4,
        MaxHeight = 5,
        StretchWidth = 6,
        StretchHeight = 7,
        Spacing = 13,
    }

    // A size or stretch constraint that a caller attaches to a layout control.
    public sealed class GUILayoutOption
    {
        internal object value;
        internal GUILayoutOptionType type;

        internal GUILayoutOption(GUILayoutOptionType type, object value)
        {
            this.value = value;
            this.type = type;
        }
    }
}
