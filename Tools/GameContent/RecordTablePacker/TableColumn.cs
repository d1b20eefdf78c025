namespace TarneGameContent
{
    // One column of a record table as its schema declares it, with its place in a row: an integer
    // column's word and bit position (a field never straddles two words), a text column's index
    // among the row's texts.
    public sealed class TableColumn
    {
        public readonly string Name;
        public readonly bool IsText;
        // 1..32 for an integer column; 0 for a text column.
        public readonly int Width;
        // The accepted values, within what the width holds: 0..2^W-1 under 32 bits, a signed or an
        // unsigned 32-bit value at 32 (both read back as the same word).
        public readonly long Min;
        public readonly long Max;
        public readonly int SchemaLine;
        public int Index;
        public int Shift;

        public TableColumn(string name, bool isText, int width, long min, long max, int schemaLine)
        {
            Name = name;
            IsText = isText;
            Width = width;
            Min = min;
            Max = max;
            SchemaLine = schemaLine;
        }

        public static long LowestOf(int width)
        {
            return width >= 32 ? int.MinValue : 0;
        }

        public static long HighestOf(int width)
        {
            return (1L << width) - 1;
        }

        // Type 1 marks an integer column, type 0 a text column; width 32 addresses the whole word.
        public int Descriptor
        {
            get { return IsText ? Index << 8 : 1 | Index << 8 | Shift << 16 | Width << 24; }
        }
    }
}
