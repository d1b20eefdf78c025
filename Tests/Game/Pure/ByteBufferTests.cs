using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    [PureManaged]
    public static class ByteBufferTests
    {
        static string Hex(byte[] bytes, int count)
        {
            return BitConverter.ToString(bytes, 0, count).Replace("-", " ");
        }

        static string Written(Action<ByteBuffer> write)
        {
            var buffer = new ByteBuffer(16);
            write(buffer);
            return Hex(buffer.Data, buffer.position);
        }

        public static void NumbersAreWrittenMostSignificantByteFirst()
        {
            Assert.Equal("12 34", Written(b => b.WriteInt16(0x1234)), "Int16");
            Assert.Equal("00 00 00 01", Written(b => b.WriteInt32(1)), "Int32 1");
            Assert.Equal("FF FF FF FE", Written(b => b.WriteInt32(-2)), "Int32 -2");
            Assert.Equal("01 02 03 04 05 06 07 08", Written(b => b.WriteInt64(0x0102030405060708L)), "Int64");
            Assert.Equal("3F 80 00 00", Written(b => b.WriteFloat(1f)), "float 1");
            Assert.Equal("3F 80 00 00 C0 00 00 00 00 00 00 00", Written(b => b.WriteVector3(new Vector3(1f, -2f, 0f))), "a vector");
            Assert.Equal("01 00 FF", Written(b => { b.WriteBool(true); b.WriteBool(false); b.WriteByte(255); }), "bools and a byte");
            Assert.Equal(0x3412, (int)ByteBuffer.SwapInt16(0x1234), "swapped");
        }

        public static void ReadsInvertTheWrites()
        {
            var buffer = new ByteBuffer(32);
            buffer.WriteInt16(-3);
            buffer.WriteInt32(int.MinValue);
            buffer.WriteInt64(long.MaxValue);
            buffer.WriteString8("añb");
            buffer.WriteString16("xyz");
            buffer.WriteByte(2);
            buffer.WriteByte(1);
            var reader = new ByteBuffer(buffer.Data);
            Assert.Equal((short)-3, reader.ReadInt16(), "Int16");
            Assert.Equal(int.MinValue, reader.ReadInt32(), "Int32");
            Assert.Equal(long.MaxValue, reader.ReadInt64(), "Int64");
            Assert.Equal("añb", reader.ReadString8(), "short text");
            Assert.Equal("xyz", reader.ReadString16(), "long text");
            Assert.True(!reader.ReadBool(), "a byte 2 reads false");
            Assert.True(reader.ReadBool(), "a byte 1 reads true");
            Assert.True(reader.Data == buffer.Data, "a wrapped array is read in place");
        }

        public static void EmptyTextsReadBackAsNoText()
        {
            var buffer = new ByteBuffer(3);
            buffer.WriteString8("");
            buffer.WriteString16("");
            Assert.Equal("00 00 00", Hex(buffer.Data, 3), "the counts alone");
            var reader = new ByteBuffer(buffer.Data);
            Assert.True(reader.ReadString8() == null, "short: no text");
            Assert.True(reader.ReadString16() == null, "long: no text");
            Assert.Equal(3, reader.position, "counts consumed");
        }

        public static void CountsAreEncodedBytes()
        {
            Assert.Equal("06 E6 97 A5 E6 9C AC", Written(b => b.WriteString8("日本")), "two characters, six bytes");
            Assert.Equal("00 06", Written(b => b.WriteString16("ñéü")).Substring(0, 5), "three characters, six bytes");
            Assert.Equal(4, (int)ByteBuffer.SizeOfString8("abc"), "size 8");
            Assert.Equal(5, (int)ByteBuffer.SizeOfString16("abc"), "size 16");
            Assert.Equal(256, (int)ByteBuffer.SizeOfString16(new string('a', 254)), "no wrap at 254 bytes");
            Assert.Equal(32769, (int)ByteBuffer.SizeOfString16(new string('a', 32767)), "the longest text's size");
        }

        public static void TheWholeArrayIsTheData()
        {
            var buffer = new ByteBuffer(10);
            buffer.WriteByte(1);
            buffer.WriteInt16(2);
            Assert.Equal(10, buffer.Data.Length, "every byte");
            Assert.Equal("01 00 02 00 00 00 00 00 00 00", Hex(buffer.Data, 10), "the last seven zero");
        }

        // Every refused operation leaves the cursor and the bytes as they were.
        public static void OverrunsAndOversizedTextsAreRefusedWhole()
        {
            var writes = new[] {
                new { What = "a byte into capacity 0", Capacity = 0, Write = (Action<ByteBuffer>)(b => b.WriteByte(1)) },
                new { What = "Int32 into 3", Capacity = 3, Write = (Action<ByteBuffer>)(b => b.WriteInt32(7)) },
                new { What = "Int64 into 7", Capacity = 7, Write = (Action<ByteBuffer>)(b => b.WriteInt64(7)) },
                new { What = "a vector into 11", Capacity = 11, Write = (Action<ByteBuffer>)(b => b.WriteVector3(Vector3.one)) },
                new { What = "bytes into 2", Capacity = 2, Write = (Action<ByteBuffer>)(b => b.WriteBytes(new byte[3])) },
                new { What = "a short text whose bytes pass the end", Capacity = 3, Write = (Action<ByteBuffer>)(b => b.WriteString8("abc")) },
                new { What = "a long text whose bytes pass the end", Capacity = 4, Write = (Action<ByteBuffer>)(b => b.WriteString16("abc")) },
                new { What = "a short text of 256 bytes", Capacity = 400, Write = (Action<ByteBuffer>)(b => b.WriteString8(new string('a', 256))) },
                new { What = "a long text of 32768 bytes", Capacity = 40000, Write = (Action<ByteBuffer>)(b => b.WriteString16(new string('é', 16384))) },
            };
            foreach (var c in writes)
            {
                var buffer = new ByteBuffer(c.Capacity);
                Assert.Throws<ArgumentOutOfRangeException>(() => c.Write(buffer), c.What);
                Assert.Equal(0, buffer.position, c.What + ": position");
                Assert.True(Array.TrueForAll(buffer.Data, x => x == 0), c.What + ": nothing written");
            }
            var full = new ByteBuffer(256);
            full.WriteString8(new string('a', 255));
            Assert.Equal(256, full.position, "255 bytes are the short text's most");
            Assert.Throws<ArgumentNullException>(() => new ByteBuffer(4).WriteString8(null), "an absent text");
        }

        public static void ReadsPastTheEndFail()
        {
            var reader = new ByteBuffer(new byte[] { 0x00, 0x05, 0x61 });
            Assert.Throws<ArgumentOutOfRangeException>(() => reader.ReadInt32(), "Int32 from three bytes");
            Assert.Equal(0, reader.position, "nothing consumed");
            Assert.Throws<ArgumentOutOfRangeException>(() => reader.ReadString16(), "a count past the end");
            Assert.Equal(2, reader.position, "the count consumed");
            var negative = new ByteBuffer(new byte[] { 0xFF, 0xFE, 0x61 });
            Assert.Throws<ArgumentOutOfRangeException>(() => negative.ReadString16(), "a negative count");
            Assert.Equal(2, negative.position, "only the count consumed");
        }
    }
}
