namespace TarneGameContent
{
    // What the stored forms and the store can hold: counts and text lengths are Int16, a column
    // descriptor gives a field's word or text index 8 bits, a material's use count is a byte.
    public static class RecordLimits
    {
        public const int Tables = 75;
        public const int Rows = short.MaxValue;
        public const int WordsPerRow = 255;
        public const int TextsPerRow = 255;
        // A text's Int16 byte count holds at most 32767 bytes: 16383 whole UTF-16 code units.
        public const int TextUnits = short.MaxValue / 2;
        public const int RecordBytes = short.MaxValue;
        // The store counts the loaded layouts' uses of a material in a byte.
        public const int MaterialUsers = 255;
    }
}
