using System;
using System.Collections.Generic;
using System.Globalization;

namespace TarneGameContent
{
    // A table's columns, one a line: "name int W [min=a] [max=b]" or "name text". Integer columns
    // take bits of the row's words in column order, moving to a fresh word when the next field would
    // not fit in what is left of the current one.
    public sealed class TableSchema
    {
        public readonly List<TableColumn> Columns = new List<TableColumn>();
        public int WordCount { get; private set; }
        public int TextCount { get; private set; }

        static readonly char[] Blanks = { ' ', '\t' };

        public static TableSchema Read(string file)
        {
            var schema = new TableSchema();
            string[] lines = SourceText.Lines(file);
            for (int i = 0; i < lines.Length; ++i)
            {
                string[] words = lines[i].Split(Blanks, StringSplitOptions.RemoveEmptyEntries);
                if (words.Length > 0)
                    schema.Columns.Add(ReadColumn(file, i + 1, words));
            }
            if (schema.Columns.Count == 0)
                throw new ContentError(file, 0, "a table needs at least one column");
            schema.Place(file);
            return schema;
        }

        // The table of a slot that no source fills: one integer column and no rows, so that every
        // slot reads as a table.
        public static TableSchema Unlisted()
        {
            var schema = new TableSchema();
            schema.Columns.Add(new TableColumn("unused", false, 32, int.MinValue, uint.MaxValue, 0));
            schema.Place("");
            return schema;
        }

        static TableColumn ReadColumn(string file, int line, string[] words)
        {
            if (words[0].Length > RecordLimits.TextUnits)
                throw new ContentError(file, line, "a column name over " + RecordLimits.TextUnits + " UTF-16 units");
            if (words.Length == 2 && words[1] == "text")
                return new TableColumn(words[0], true, 0, 0, 0, line);
            if (words.Length < 3 || words[1] != "int")
                throw new ContentError(file, line, "expected \"name int W [min=a] [max=b]\" or \"name text\"");
            int width;
            if (!int.TryParse(words[2], NumberStyles.None, CultureInfo.InvariantCulture, out width) || width < 1 || width > 32)
                throw new ContentError(file, line, "width \"" + words[2] + "\" is not 1..32");
            long min = TableColumn.LowestOf(width), max = TableColumn.HighestOf(width);
            for (int i = 3; i < words.Length; ++i)
            {
                bool isMin = words[i].StartsWith("min=", StringComparison.Ordinal);
                if (!isMin && !words[i].StartsWith("max=", StringComparison.Ordinal))
                    throw new ContentError(file, line, "unknown option \"" + words[i] + "\"");
                long bound;
                if (!long.TryParse(words[i].Substring(4), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out bound)
                    || bound < TableColumn.LowestOf(width) || bound > TableColumn.HighestOf(width))
                    throw new ContentError(file, line, "\"" + words[i] + "\" is not a value of " + width + " bits");
                if (isMin)
                    min = bound;
                else
                    max = bound;
            }
            if (min > max)
                throw new ContentError(file, line, "min=" + min + " is above max=" + max);
            return new TableColumn(words[0], false, width, min, max, line);
        }

        void Place(string file)
        {
            int word = -1, used = 32, texts = 0;
            foreach (TableColumn column in Columns)
            {
                if (column.IsText)
                {
                    column.Index = texts++;
                    if (texts > RecordLimits.TextsPerRow)
                        throw new ContentError(file, column.SchemaLine, "over " + RecordLimits.TextsPerRow + " texts a row");
                    continue;
                }
                if (used + column.Width > 32)
                {
                    ++word;
                    used = 0;
                }
                column.Index = word;
                column.Shift = used;
                used += column.Width;
                if (word + 1 > RecordLimits.WordsPerRow)
                    throw new ContentError(file, column.SchemaLine, "over " + RecordLimits.WordsPerRow + " words a row");
            }
            WordCount = word + 1;
            TextCount = texts;
        }
    }
}
