using System.IO;

namespace TarneGame
{
    // One data table: rows of texts and of 32-bit words into which the integer columns are packed.
    // A column's descriptor word holds its type (bits 0-7, 0 for a text column), its word or text
    // index in the row (8-15), its shift (16-23) and width (24-31; 32 or more is the whole word).
    public class PackedRecordTable : ArchiveRecord
    {
        public string[] columnNames;
        public int[] columnDescriptors;
        // One entry per row; a row's texts are null when the table has none, likewise its words.
        public string[][] rowTexts;
        public int[][] rowWords;
        public short columnCount;
        public short rowCount;

        // Refuses a table whose descriptors point past its rows' words or texts, so that every
        // access of a table the store holds stays inside its arrays.
        public bool ReadFrom(BinaryReader reader)
        {
            columnCount = reader.ReadInt16();
            rowCount = reader.ReadInt16();
            if (rowCount < 0)
                throw new RecordReadException("a row count of " + rowCount);
            columnNames = (string[])RecordTableStore.ReadArray(reader, columnCount, 0);
            columnDescriptors = (int[])RecordTableStore.ReadArray(reader, columnCount, 1);
            int texts = reader.ReadInt16();
            int words = reader.ReadInt16();
            CheckDescriptors(texts, words);
            rowTexts = new string[rowCount][];
            rowWords = new int[rowCount][];
            for (int row = 0; row < rowCount; ++row)
            {
                if (texts > 0)
                    rowTexts[row] = (string[])RecordTableStore.ReadArray(reader, texts, 0);
                if (words > 0)
                    rowWords[row] = (int[])RecordTableStore.ReadArray(reader, words, 1);
            }
            return true;
        }

        void CheckDescriptors(int texts, int words)
        {
            if (columnDescriptors == null)
                return;
            for (int column = 0; column < columnDescriptors.Length; ++column)
            {
                int descriptor = columnDescriptors[column];
                int index = descriptor >> 8 & 255;
                bool text = (descriptor & 255) == 0;
                int count = text ? texts : words;
                if (index >= count)
                {
                    string name = columnNames != null && column < columnNames.Length ? " (" + columnNames[column] + ")" : "";
                    throw new RecordReadException("column " + column + name + ": " + (text ? "text " : "word ") + index
                        + " of a row of " + System.Math.Max(count, 0) + (text ? " texts" : " words"));
                }
            }
        }

        int DescriptorCount
        {
            get { return columnDescriptors == null ? 0 : columnDescriptors.Length; }
        }

        // A field narrower than 32 bits reads unsigned; a whole word reads signed. Returns 0 after a
        // store, and for a row or column past the table's or a text column.
        public int AccessInt(int row, int column, int value, bool write)
        {
            if (row >= rowWords.Length || column >= DescriptorCount)
                return 0;
            int descriptor = columnDescriptors[column];
            if ((descriptor & 255) == 0)
                return 0;
            int word = descriptor >> 8 & 255;
            int shift = (descriptor >> 16 & 255) % 32;
            int width = descriptor >> 24 & 255;
            int[] words = rowWords[row];
            if (write)
            {
                if (width >= 32)
                {
                    words[word] = value;
                    return 0;
                }
                int mask = (1 << width) - 1;
                words[word] = words[word] & ~(mask << shift) | (value & mask) << shift;
                return 0;
            }
            int x = words[word] >> shift;
            if (width < 32)
                x &= (1 << width) - 1;
            return x;
        }

        // The empty text after a store, and for a row or column past the table's or an integer column.
        public string AccessString(int row, int column, string value, bool write)
        {
            if (row >= rowWords.Length || column >= DescriptorCount)
                return "";
            int descriptor = columnDescriptors[column];
            if ((descriptor & 255) > 0)
                return "";
            int slot = descriptor >> 8 & 255;
            if (write)
            {
                rowTexts[row][slot] = value;
                return "";
            }
            return rowTexts[row][slot];
        }

        // The counts keep their values; the store empties the table's slot with it.
        public void Clear()
        {
            columnNames = null;
            columnDescriptors = null;
            rowTexts = null;
            rowWords = null;
        }
    }
}
