using System;
using System.IO;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Stored records written by hand, little-endian, texts as an Int16 byte count and UTF-16 units.
    public sealed class RecordBytes
    {
        readonly MemoryStream stream = new MemoryStream();
        readonly BinaryWriter writer;

        public RecordBytes()
        {
            writer = new BinaryWriter(stream);
        }

        public RecordBytes Int16(int value)
        {
            writer.Write((short)value);
            return this;
        }

        public RecordBytes Int32(int value)
        {
            writer.Write(value);
            return this;
        }

        public RecordBytes Byte(int value)
        {
            writer.Write((byte)value);
            return this;
        }

        public RecordBytes Text(string text)
        {
            byte[] units = Encoding.Unicode.GetBytes(text);
            writer.Write((short)units.Length);
            writer.Write(units);
            return this;
        }

        public byte[] ToArray()
        {
            writer.Flush();
            return stream.ToArray();
        }

        public static BinaryReader Reader(byte[] bytes)
        {
            return new BinaryReader(new MemoryStream(bytes));
        }

        // A record read from exactly its bytes.
        public static T ReadWhole<T>(byte[] bytes) where T : ArchiveRecord, new()
        {
            var record = new T();
            BinaryReader reader = Reader(bytes);
            Assert.True(record.ReadFrom(reader), "read");
            Assert.Equal((long)bytes.Length, reader.BaseStream.Position, "every byte of the record");
            return record;
        }

        // Every proper prefix of a record's bytes is refused with a read error, never another
        // fault, and never taken for a record.
        public static void EveryTruncationIsRefused(byte[] bytes, Func<BinaryReader, bool> read, string what)
        {
            for (int length = 0; length < bytes.Length; ++length)
            {
                var cut = new byte[length];
                Array.Copy(bytes, cut, length);
                try
                {
                    read(Reader(cut));
                }
                catch (IOException)
                {
                    continue;
                }
                throw new Exception(what + " cut to " + length + " of " + bytes.Length + " bytes was read");
            }
            Assert.True(read(Reader(bytes)), what + " whole");
        }
    }
}
