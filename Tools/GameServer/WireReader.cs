using System;
using System.Text;

namespace TarneGameServer
{
    // Thrown when a payload ends before the field being read; the frame is dropped, the session kept.
    public sealed class ShortPayloadException : Exception
    {
        public ShortPayloadException(string message) : base(message) { }
    }

    // Reads one payload, big-endian. Never reads past the payload's end: a short payload throws.
    public sealed class WireReader
    {
        readonly byte[] bytes;
        readonly int end;
        int position;

        public WireReader(byte[] bytes) : this(bytes, 0, bytes.Length) { }

        public WireReader(byte[] bytes, int offset, int count)
        {
            if (offset < 0 || count < 0 || offset > bytes.Length - count)
                throw new ArgumentOutOfRangeException("count");
            this.bytes = bytes;
            position = offset;
            end = offset + count;
        }

        public int Remaining { get { return end - position; } }

        void Need(int count)
        {
            if (count > end - position)
                throw new ShortPayloadException(string.Format("needs {0} more bytes, {1} left", count, end - position));
        }

        public byte U8()
        {
            Need(1);
            return bytes[position++];
        }

        // A bool is true only for the byte 1.
        public bool Bool() { return U8() == 1; }

        public short I16()
        {
            Need(2);
            int value = (bytes[position] << 8) | bytes[position + 1];
            position += 2;
            return (short)value;
        }

        public int I32()
        {
            Need(4);
            int value = (bytes[position] << 24) | (bytes[position + 1] << 16) | (bytes[position + 2] << 8) | bytes[position + 3];
            position += 4;
            return value;
        }

        public long I64()
        {
            long high = (uint)I32();
            long low = (uint)I32();
            return (high << 32) | low;
        }

        // A position or angle in tenths.
        public float Tenths() { return I16() / 10f; }

        public string Text8() { return Text(U8()); }

        // The 16-bit count is signed on the wire; a negative one is no text the client can write.
        public string Text16()
        {
            int count = I16();
            if (count < 0)
                throw new ShortPayloadException("negative text length " + count);
            return Text(count);
        }

        string Text(int count)
        {
            Need(count);
            string text = Encoding.UTF8.GetString(bytes, position, count);
            position += count;
            return text;
        }

        public byte[] Bytes(int count)
        {
            if (count < 0)
                throw new ShortPayloadException("negative count " + count);
            Need(count);
            var copy = new byte[count];
            Buffer.BlockCopy(bytes, position, copy, 0, count);
            position += count;
            return copy;
        }

        public byte[] Rest() { return Bytes(Remaining); }
    }
}
