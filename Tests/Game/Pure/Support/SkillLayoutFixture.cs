namespace TarneGame.Tests
{
    // A record table 42 of skill tree layout rows, as the packer writes one: class, a spare
    // byte, tier (a signed byte), column + 1, option, skill id.
    public static class SkillLayoutFixture
    {
        static readonly int[] s_Widths = { 8, 8, 8, 8, 8, 16 };

        public static PackedRecordTable Table(params int[][] rows)
        {
            var table = new PackedRecordTable { rowCount = (short)rows.Length, columnCount = (short)s_Widths.Length };
            table.columnDescriptors = new int[s_Widths.Length];
            for (int c = 0; c < s_Widths.Length; ++c)
                table.columnDescriptors[c] = 1 | c << 8 | s_Widths[c] << 24;
            table.rowTexts = new string[rows.Length][];
            table.rowWords = new int[rows.Length][];
            for (int r = 0; r < rows.Length; ++r)
            {
                table.rowTexts[r] = new string[0];
                table.rowWords[r] = (int[])rows[r].Clone();
            }
            return table;
        }
    }
}
