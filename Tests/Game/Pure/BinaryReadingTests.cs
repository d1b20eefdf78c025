using System;
using System.IO;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The store's reading primitives over bytes in memory: counted arrays of each kind, texts, and
    // counts that the stream cannot hold.
    [PureManaged]
    public static class BinaryReadingTests
    {
        static BinaryReader Reader(params byte[] bytes)
        {
            return new BinaryReader(new MemoryStream(bytes));
        }

        static string Join<T>(T[] values)
        {
            return values == null ? "null" : string.Join(",", values);
        }

        public static void ACountOfZeroIsReadFromTheStream()
        {
            BinaryReader reader = Reader(0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00);
            Assert.Equal("1,2,3", Join((int[])RecordTableStore.ReadArray(reader, 0, 1)), "three Int32 behind their count");
            Assert.Equal(14L, reader.BaseStream.Position, "every byte read");

            foreach (byte[] stored in new[] { new byte[] { 0x00, 0x00, 0x07 }, new byte[] { 0xFF, 0xFF, 0x07 } })
            {
                reader = Reader(stored);
                Assert.True(RecordTableStore.ReadArray(reader, 0, 1) == null, "a stored count of " + stored[0] + " gives null");
                Assert.Equal(2L, reader.BaseStream.Position, "only the count is read");
            }

            reader = Reader(0x05, 0x00, 0x06, 0x00);
            Assert.Equal("5,6", Join((short[])RecordTableStore.ReadArray(reader, 2, 2)), "a given count reads no count");
            reader = Reader(0x02, 0x00, 0xAB, 0xCD);
            Assert.Equal("171,205", Join((byte[])RecordTableStore.ReadArray(reader, 0, 3)), "bytes in one block");
        }

        public static void NestedArraysCarryTheirOwnCounts()
        {
            // Outer count 2: an inner array of one text "ab", then an inner count of 0.
            BinaryReader reader = Reader(0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x61, 0x00, 0x62, 0x00, 0x00, 0x00);
            var texts = (string[][])RecordTableStore.ReadArray(reader, 0, 4);
            Assert.Equal(2, texts.Length, "two inner arrays");
            Assert.Equal("ab", Join(texts[0]), "the first");
            Assert.True(texts[1] == null, "an inner count of 0 is a null element");
            Assert.Equal(12L, reader.BaseStream.Position, "all read");

            reader = Reader(0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x00);
            Assert.Equal("-1,9", Join(((int[][])RecordTableStore.ReadArray(reader, 0, 5))[0]), "arrays of Int32");
        }

        public static void KindsPastSevenReadNothingMore()
        {
            BinaryReader reader = Reader(0x03, 0x00, 0x01, 0x02);
            Assert.True(RecordTableStore.ReadArray(reader, 0, 8) == null, "kind 8");
            Assert.Equal(2L, reader.BaseStream.Position, "only the count");
            reader = Reader(0x01, 0x02);
            Assert.True(RecordTableStore.ReadArray(reader, 3, 9) == null, "kind 9 with a count given");
            Assert.Equal(0L, reader.BaseStream.Position, "nothing");
        }

        public static void TextsAreUtf16BehindTheirByteCount()
        {
            BinaryReader reader = Reader(0x00, 0x00, 0x7A);
            Assert.Equal("", RecordTableStore.ReadString(reader), "a count of 0 is the empty text");
            Assert.Equal(2L, reader.BaseStream.Position, "two bytes");

            var stored = new MemoryStream();
            var writer = new BinaryWriter(stored);
            byte[] units = Encoding.Unicode.GetBytes("héllo ✓");
            writer.Write((short)units.Length);
            writer.Write(units);
            byte[] utf8 = Encoding.UTF8.GetBytes("héllo ✓");
            writer.Write((short)utf8.Length);
            writer.Write(utf8);
            reader = Reader(stored.ToArray());
            Assert.Equal("héllo ✓", RecordTableStore.ReadString(reader), "non-ASCII UTF-16");
            Assert.Equal("héllo ✓", RecordTableStore.ReadUtf8String(reader), "the UTF-8 variant");
        }

        // Each kind's count one element past what the stream holds: the read fails before the
        // array is made, so 32767 arrays of 32767 values cannot be asked for by four bytes.
        public static void CountsPastTheStreamAreRefused()
        {
            var cases = new[] {
                new { Kind = 0, Count = 4, Left = 7 },
                new { Kind = 1, Count = 3, Left = 11 },
                new { Kind = 2, Count = 3, Left = 5 },
                new { Kind = 3, Count = 3, Left = 2 },
                new { Kind = 4, Count = 32767, Left = 2 },
                new { Kind = 5, Count = 32767, Left = 4 },
                new { Kind = 6, Count = 100, Left = 199 },
                new { Kind = 7, Count = 2, Left = 3 },
            };
            foreach (var c in cases)
            {
                BinaryReader reader = Reader(new byte[c.Left]);
                Assert.Throws<RecordReadException>(() => RecordTableStore.ReadArray(reader, c.Count, c.Kind),
                    "kind " + c.Kind + ", count " + c.Count + ", " + c.Left + " bytes");
                Assert.Equal(0L, reader.BaseStream.Position, "kind " + c.Kind + ": nothing read");
            }
            // The inner count of kind 5 is checked as the outer one: 32767 Int32 behind two bytes.
            BinaryReader nested = Reader(0x01, 0x00, 0xFF, 0x7F, 0x00, 0x00);
            Assert.Throws<RecordReadException>(() => RecordTableStore.ReadArray(nested, 0, 5), "an inner count");
            // An exact fit is read.
            Assert.Equal("0,0", Join((int[])RecordTableStore.ReadArray(Reader(new byte[8]), 2, 1)), "two Int32 in eight bytes");
        }

        public static void TextLengthsPastTheStreamOrNegativeAreRefused()
        {
            Assert.Throws<RecordReadException>(() => RecordTableStore.ReadString(Reader(0xFF, 0xFF)), "a negative length");
            Assert.Throws<RecordReadException>(() => RecordTableStore.ReadString(Reader(0x04, 0x00, 0x61, 0x00)), "four bytes, two left");
            Assert.Throws<RecordReadException>(() => RecordTableStore.ReadUtf8String(Reader(0x00, 0x80)), "the UTF-8 variant");
        }

        public static void TextsSplitAtTheirSeparator()
        {
            Assert.Equal("a|b||c", string.Join("|", RecordTableStore.SplitLines("a\nb\n\nc")), "line feeds");
            Assert.Equal("x|y z", string.Join("|", RecordTableStore.Split("x,y z", ',')), "a separator");
        }
    }
}
