using System;
using System.IO;
using System.Text;

namespace TarneGameContent
{
    // The primitives of the stored records, little-endian: Int16, Int32, Byte, and texts as an Int16
    // byte count followed by UTF-16 code units. Callers check their values' ranges with the source's
    // place in hand; a value out of range here is a fault of the packer itself.
    public sealed class ArchiveWriter
    {
        readonly MemoryStream stream = new MemoryStream();
        readonly BinaryWriter writer;

        public ArchiveWriter()
        {
            writer = new BinaryWriter(stream, Encoding.Unicode);
        }

        public int Position
        {
            get { writer.Flush(); return checked((int)stream.Position); }
        }

        public void Int16(int value)
        {
            if (value < short.MinValue || value > short.MaxValue)
                throw new ArgumentOutOfRangeException("value", value, "an Int16 field");
            writer.Write((short)value);
        }

        public void Int32(int value)
        {
            writer.Write(value);
        }

        public void Byte(int value)
        {
            if (value < 0 || value > 255)
                throw new ArgumentOutOfRangeException("value", value, "a Byte field");
            writer.Write((byte)value);
        }

        public void Text(string text)
        {
            byte[] units = Encoding.Unicode.GetBytes(text);
            Int16(units.Length);
            writer.Write(units);
        }

        public void Bytes(byte[] bytes)
        {
            writer.Write(bytes);
        }

        public byte[] ToArray()
        {
            writer.Flush();
            return stream.ToArray();
        }
    }
}
