using System;
using System.Globalization;

namespace TarneGameContent
{
    // A table's rows from tab-separated text: a first line naming the schema's columns in order, then
    // a row a line with one cell per column. Integer cells are decimal; a text cell is taken as it is.
    public static class TableSource
    {
        public static PackedTable Read(string file, string name, TableSchema schema)
        {
            string[] lines = SourceText.Lines(file);
            var table = new PackedTable(name, schema);
            if (lines.Length == 0)
                throw new ContentError(file, 0, "no header line naming the columns");
            string[] header = Cells(file, 1, lines[0], schema);
            for (int c = 0; c < header.Length; ++c)
            {
                if (header[c] != schema.Columns[c].Name)
                    throw new ContentError(file, 1, c + 1, "column " + (c + 1) + " is \"" + header[c] + "\" here, \""
                        + schema.Columns[c].Name + "\" in the schema");
            }
            for (int i = 1; i < lines.Length; ++i)
            {
                if (table.RowWords.Count == RecordLimits.Rows)
                    throw new ContentError(file, i + 1, "over " + RecordLimits.Rows + " rows");
                ReadRow(file, i + 1, Cells(file, i + 1, lines[i], schema), table);
            }
            return table;
        }

        static string[] Cells(string file, int line, string text, TableSchema schema)
        {
            string[] cells = text.Split('\t');
            // The column named is the first one missing, or the first one too many.
            if (cells.Length != schema.Columns.Count)
                throw new ContentError(file, line, Math.Min(cells.Length, schema.Columns.Count) + 1,
                    cells.Length + " cells, the schema has " + schema.Columns.Count + " columns");
            return cells;
        }

        static void ReadRow(string file, int line, string[] cells, PackedTable table)
        {
            var words = new int[table.Schema.WordCount];
            var texts = new string[table.Schema.TextCount];
            for (int c = 0; c < cells.Length; ++c)
            {
                TableColumn column = table.Schema.Columns[c];
                string cell = cells[c];
                if (column.IsText)
                {
                    if (cell.Length > RecordLimits.TextUnits)
                        throw Refuse(file, line, c, column, "a text of " + cell.Length + " UTF-16 units, over " + RecordLimits.TextUnits);
                    texts[column.Index] = cell;
                    continue;
                }
                long value;
                if (!long.TryParse(cell, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                    throw Refuse(file, line, c, column, "\"" + cell + "\" is not a number");
                if (value < 0 && column.Width < 32)
                    throw Refuse(file, line, c, column, value + " is negative in a " + column.Width + "-bit field");
                if (value < TableColumn.LowestOf(column.Width) || value > TableColumn.HighestOf(column.Width))
                    throw Refuse(file, line, c, column, value + " does not fit " + column.Width + " bits");
                if (value < column.Min)
                    throw Refuse(file, line, c, column, value + " is below min=" + column.Min);
                if (value > column.Max)
                    throw Refuse(file, line, c, column, value + " is above max=" + column.Max);
                words[column.Index] |= unchecked((int)((uint)value << column.Shift));
            }
            table.RowWords.Add(words);
            table.RowTexts.Add(texts);
        }

        static ContentError Refuse(string file, int line, int c, TableColumn column, string what)
        {
            return new ContentError(file, line, c + 1, "column " + (c + 1) + " (" + column.Name + "): " + what);
        }
    }
}
