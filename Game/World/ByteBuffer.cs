using System;
using System.Text;
using TarneEngine;

namespace TarneGame
{
    // The game's binary codec: a fixed array with a cursor, numbers most significant byte first
    // whatever the host, texts as UTF-8 behind a count. Every operation checks its whole span
    // before touching the array, so a refused write or read leaves the buffer as it was.
    public class ByteBuffer
    {
        // Never resized; a wrapped array is read in place.
        public byte[] buffer;
        // Next byte to write or read; only grows.
        public int position;

        public ByteBuffer(int capacity)
        {
            buffer = new byte[capacity];
        }

        public ByteBuffer(byte[] data)
        {
            buffer = data;
        }

        // The whole array, not only the part written.
        public byte[] Data
        {
            get { return buffer; }
        }

        void Need(int count)
        {
            if (count < 0 || count > buffer.Length - position)
                Refuse(count);
        }

        // Apart from the checks so that they stay small enough for the JIT to inline.
        void Refuse(int count)
        {
            throw new ArgumentOutOfRangeException("count", count,
                "byte buffer: " + count + " bytes at " + position + " of " + buffer.Length);
        }

        void WriteBigEndian(long value, int width)
        {
            Need(width);
            byte[] to = buffer;
            int at = position;
            for (int i = width - 1; i >= 0; --i)
            {
                to[at + i] = (byte)value;
                value >>= 8;
            }
            position = at + width;
        }

        long ReadBigEndian(int width)
        {
            Need(width);
            long value = 0;
            for (int i = 0; i < width; ++i)
                value = value << 8 | buffer[position + i];
            position += width;
            return value;
        }

        public void WriteByte(byte value)
        {
            byte[] to = buffer;
            int at = position;
            if (at > to.Length - 1)
                Refuse(1);
            position = at + 1;
            to[at] = value;
        }

        public void WriteBool(bool value)
        {
            WriteByte(value ? (byte)1 : (byte)0);
        }

        // The 16- and 32-bit forms are the codec's hot path: written out rather than looped. Each
        // operation reads the array and the cursor into locals once and stores the cursor once: the
        // JIT reloads both fields after every array store otherwise, which made a short write cost
        // half again as much. (Forced inlining is no help: the inlined bodies spill to the stack.)
        public void WriteInt16(short value)
        {
            byte[] to = buffer;
            int at = position;
            if (at > to.Length - 2)
                Refuse(2);
            to[at] = (byte)(value >> 8);
            to[at + 1] = (byte)value;
            position = at + 2;
        }

        public void WriteInt32(int value)
        {
            byte[] to = buffer;
            int at = position;
            if (at > to.Length - 4)
                Refuse(4);
            to[at] = (byte)(value >> 24);
            to[at + 1] = (byte)(value >> 16);
            to[at + 2] = (byte)(value >> 8);
            to[at + 3] = (byte)value;
            position = at + 4;
        }

        public void WriteInt64(long value)
        {
            WriteBigEndian(value, 8);
        }

        public void WriteFloat(float value)
        {
            WriteBigEndian(BitConverter.SingleToInt32Bits(value), 4);
        }

        public void WriteVector3(Vector3 value)
        {
            Need(12);
            WriteFloat(value.x);
            WriteFloat(value.y);
            WriteFloat(value.z);
        }

        public void WriteBytes(byte[] bytes)
        {
            Need(bytes.Length);
            Buffer.BlockCopy(bytes, 0, buffer, position, bytes.Length);
            position += bytes.Length;
        }

        // The count fields hold 255 and 32767 bytes; a longer text is refused, not cut.
        public void WriteString8(string text)
        {
            byte[] encoded = Encode(text, byte.MaxValue, 1);
            WriteByte((byte)encoded.Length);
            WriteBytes(encoded);
        }

        public void WriteString16(string text)
        {
            byte[] encoded = Encode(text, short.MaxValue, 2);
            WriteInt16((short)encoded.Length);
            WriteBytes(encoded);
        }

        byte[] Encode(string text, int most, int countWidth)
        {
            byte[] encoded = Encoding.UTF8.GetBytes(text);
            if (encoded.Length > most)
                throw new ArgumentOutOfRangeException("text", encoded.Length,
                    "byte buffer: a text of " + encoded.Length + " UTF-8 bytes, over " + most);
            Need(countWidth + encoded.Length);
            return encoded;
        }

        public byte ReadByte()
        {
            byte[] from = buffer;
            int at = position;
            if (at > from.Length - 1)
                Refuse(1);
            position = at + 1;
            return from[at];
        }

        public bool ReadBool()
        {
            return ReadByte() == 1;
        }

        public short ReadInt16()
        {
            byte[] from = buffer;
            int at = position;
            if (at > from.Length - 2)
                Refuse(2);
            position = at + 2;
            return (short)(from[at] << 8 | from[at + 1]);
        }

        public int ReadInt32()
        {
            byte[] from = buffer;
            int at = position;
            if (at > from.Length - 4)
                Refuse(4);
            position = at + 4;
            return from[at] << 24 | from[at + 1] << 16 | from[at + 2] << 8 | from[at + 3];
        }

        public long ReadInt64()
        {
            byte[] from = buffer;
            int at = position;
            if (at > from.Length - 8)
                Refuse(8);
            position = at + 8;
            uint high = (uint)(from[at] << 24 | from[at + 1] << 16 | from[at + 2] << 8 | from[at + 3]);
            uint low = (uint)(from[at + 4] << 24 | from[at + 5] << 16 | from[at + 6] << 8 | from[at + 7]);
            return (long)((ulong)high << 32 | low);
        }

        // A count of 0 reads as no text (null), not as the empty text.
        public string ReadString8()
        {
            return ReadText(ReadByte());
        }

        public string ReadString16()
        {
            return ReadText(ReadInt16());
        }

        string ReadText(int count)
        {
            if (count == 0)
                return null;
            Need(count);
            string text = Encoding.UTF8.GetString(buffer, position, count);
            position += count;
            return text;
        }

        public static byte SizeOfString8(string text)
        {
            return (byte)(Encoding.UTF8.GetByteCount(text) + 1);
        }

        public static ushort SizeOfString16(string text)
        {
            return (ushort)(Encoding.UTF8.GetByteCount(text) + 2);
        }

        public static short SwapInt16(short value)
        {
            return (short)((value & 0xFF) << 8 | (value >> 8 & 0xFF));
        }
    }
}
