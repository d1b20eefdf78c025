using System.IO;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class PackedRecordTableTests
    {
        static int IntColumn(int word, int shift, int width)
        {
            return 1 | word << 8 | shift << 16 | width << 24;
        }

        static int TextColumn(int text)
        {
            return text << 8;
        }

        // One table with the given descriptors, S texts and T words a row.
        static byte[] Stored(int[] descriptors, int texts, int words, string[][] rowTexts, int[][] rowWords)
        {
            var bytes = new RecordBytes().Int16(descriptors.Length).Int16(rowWords.Length);
            for (int c = 0; c < descriptors.Length; ++c)
                bytes.Text("c" + c);
            foreach (int descriptor in descriptors)
                bytes.Int32(descriptor);
            bytes.Int16(texts).Int16(words);
            for (int r = 0; r < rowWords.Length; ++r)
            {
                if (texts > 0)
                    foreach (string text in rowTexts[r])
                        bytes.Text(text);
                if (words > 0)
                    foreach (int word in rowWords[r])
                        bytes.Int32(word);
            }
            return bytes.ToArray();
        }

        static PackedRecordTable Read(byte[] bytes)
        {
            return RecordBytes.ReadWhole<PackedRecordTable>(bytes);
        }

        // Columns: 0 word 2 bits 4..15, 1 word 0 whole, 2 word 1 bits 24..31, 3 text 0.
        static PackedRecordTable Sample()
        {
            int[] descriptors = { IntColumn(2, 4, 12), IntColumn(0, 0, 32), IntColumn(1, 24, 8), TextColumn(0) };
            return Read(Stored(descriptors, 1, 3, new[] { new[] { "héllo" } }, new[] { new[] { -1, unchecked((int)0x80000000), 0xABCD } }));
        }

        public static void FieldsAreReadByTheirDescriptors()
        {
            PackedRecordTable table = Sample();
            Assert.Equal((short)4, table.columnCount, "columns");
            Assert.Equal((short)1, table.rowCount, "rows");
            Assert.Equal("c3", table.columnNames[3], "names");
            Assert.Equal(0xABC, table.AccessInt(0, 0, 0, false), "12 bits at shift 4 of ABCD");
            Assert.Equal(-1, table.AccessInt(0, 1, 0, false), "a whole word of ones is -1");
            Assert.Equal(128, table.AccessInt(0, 2, 0, false), "8 bits at shift 24 of 80000000 read unsigned");
            Assert.Equal("héllo", table.AccessString(0, 3, "", false), "the text");
        }

        public static void AStoreKeepsOnlyTheFieldsBits()
        {
            PackedRecordTable table = Sample();
            Assert.Equal(0, table.AccessInt(0, 0, 0x1234, true), "a store answers 0");
            Assert.Equal(0x234D, table.rowWords[0][2], "the low 12 bits stored, the rest of the word kept");
            Assert.Equal(0x234, table.AccessInt(0, 0, 0, false), "read back");
            table.AccessInt(0, 1, 77, true);
            Assert.Equal(77, table.rowWords[0][0], "a whole-word store");
            Assert.Equal("", table.AccessString(0, 3, "new", true), "a text store answers the empty text");
            Assert.Equal("new", table.AccessString(0, 3, "", false), "and holds");
        }

        public static void WhatIsNotAddressedAnswersZeroOrEmpty()
        {
            PackedRecordTable table = Sample();
            var cases = new[] {
                new { Row = 0, Column = 3, What = "an integer of a text column" },
                new { Row = 1, Column = 0, What = "row R" },
                new { Row = 0, Column = 4, What = "column C" },
            };
            foreach (var c in cases)
                Assert.Equal(0, table.AccessInt(c.Row, c.Column, 0, false), c.What);
            Assert.Equal("", table.AccessString(0, 0, "", false), "a text of an integer column");
            Assert.Equal("", table.AccessString(1, 3, "", false), "a text of row R");
            Assert.Equal("", table.AccessString(0, 4, "", false), "a text of column C");

            int[] zeroWidth = { IntColumn(0, 3, 0) };
            PackedRecordTable narrow = Read(Stored(zeroWidth, 0, 1, null, new[] { new[] { -1 } }));
            Assert.Equal(0, narrow.AccessInt(0, 0, 0, false), "width 0 reads 0");
            narrow.AccessInt(0, 0, 5, true);
            Assert.Equal(-1, narrow.rowWords[0][0], "and stores nothing");
        }

        public static void TablesWithoutTextsOrWordsHaveNullRows()
        {
            PackedRecordTable words = Read(Stored(new[] { IntColumn(0, 0, 8) }, 0, 1, null, new[] { new[] { 5 }, new[] { 6 } }));
            Assert.True(words.rowTexts.Length == 2 && words.rowTexts[0] == null && words.rowTexts[1] == null, "no texts: null text rows");
            Assert.Equal(6, words.AccessInt(1, 0, 0, false), "the words");
            PackedRecordTable texts = Read(Stored(new[] { TextColumn(0) }, 1, 0, new[] { new[] { "a" } }, new[] { (int[])null }));
            Assert.True(texts.rowWords.Length == 1 && texts.rowWords[0] == null, "no words: null word rows");
            Assert.Equal("a", texts.AccessString(0, 0, "", false), "the text");

            PackedRecordTable cleared = Sample();
            cleared.Clear();
            Assert.True(cleared.columnNames == null && cleared.columnDescriptors == null && cleared.rowTexts == null && cleared.rowWords == null, "cleared");
            Assert.Equal((short)4, cleared.columnCount, "the counts kept");
        }

        // A descriptor outside the row would fail at every access; the table is refused at once,
        // naming the column.
        public static void ADescriptorPastTheRowIsRefused()
        {
            var cases = new[] {
                new { Descriptor = IntColumn(3, 0, 8), Texts = 1, Words = 3, Message = "column 1 (c1): word 3 of a row of 3 words" },
                new { Descriptor = TextColumn(1), Texts = 1, Words = 3, Message = "column 1 (c1): text 1 of a row of 1 texts" },
                new { Descriptor = TextColumn(0), Texts = 0, Words = 3, Message = "column 1 (c1): text 0 of a row of 0 texts" },
                new { Descriptor = IntColumn(0, 0, 8), Texts = 1, Words = 0, Message = "column 1 (c1): word 0 of a row of 0 words" },
            };
            foreach (var c in cases)
            {
                int[] descriptors = { TextColumn(0) | (c.Texts == 0 ? 1 : 0), c.Descriptor };
                byte[] bytes = Stored(descriptors, c.Texts, c.Words, new[] { new[] { "t" } }, new[] { new[] { 1, 2, 3 } });
                Assert.Throws<RecordReadException>(() => new PackedRecordTable().ReadFrom(RecordBytes.Reader(bytes)), c.Message, c.Message);
            }
            byte[] negativeRows = new RecordBytes().Int16(1).Int16(-1).Text("c0").Int32(IntColumn(0, 0, 8)).Int16(0).Int16(1).ToArray();
            Assert.Throws<RecordReadException>(() => new PackedRecordTable().ReadFrom(RecordBytes.Reader(negativeRows)), "a negative row count");
        }

        public static void ATruncatedTableIsRefused()
        {
            int[] descriptors = { IntColumn(0, 0, 16), TextColumn(0) };
            byte[] bytes = Stored(descriptors, 1, 1, new[] { new[] { "ab" }, new[] { "" } }, new[] { new[] { 1 }, new[] { 2 } });
            RecordBytes.EveryTruncationIsRefused(bytes, reader => new PackedRecordTable().ReadFrom(reader), "a table");
        }
    }
}
