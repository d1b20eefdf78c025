using System.Collections.Generic;

namespace TarneGameContent
{
    // A record table ready to store: its schema and rows of packed words and texts.
    public sealed class PackedTable
    {
        public readonly string Name;
        public readonly TableSchema Schema;
        public readonly List<int[]> RowWords = new List<int[]>();
        public readonly List<string[]> RowTexts = new List<string[]>();

        public PackedTable(string name, TableSchema schema)
        {
            Name = name;
            Schema = schema;
        }

        public static PackedTable Unlisted()
        {
            return new PackedTable("", TableSchema.Unlisted());
        }

        // Column count, row count, the names and descriptors (no counts of their own: the column
        // count is above 0), the texts and words a row, then each row's texts and words.
        public void WriteTo(ArchiveWriter archive)
        {
            List<TableColumn> columns = Schema.Columns;
            archive.Int16(columns.Count);
            archive.Int16(RowWords.Count);
            foreach (TableColumn column in columns)
                archive.Text(column.Name);
            foreach (TableColumn column in columns)
                archive.Int32(column.Descriptor);
            archive.Int16(Schema.TextCount);
            archive.Int16(Schema.WordCount);
            for (int row = 0; row < RowWords.Count; ++row)
            {
                foreach (string text in RowTexts[row])
                    archive.Text(text);
                foreach (int word in RowWords[row])
                    archive.Int32(word);
            }
        }
    }
}
