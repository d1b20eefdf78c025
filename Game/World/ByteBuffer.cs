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
            for (int i = width - 1; i >= 0; --i)
            {
                buffer[position + i] = (byte)value;
                value >>= 8;
            }
            position += width;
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
            if (position > buffer.Length - 1)
                Refuse(1);
            buffer[position++] = value;
        }

        public void WriteBool(bool value)
        {
            WriteByte(value ? (byte)1 : (byte)0);
        }

        // The 16- and 32-bit forms are the codec's hot path: written out rather than looped.
        public void WriteInt16(short value)
        {
            if (position > buffer.Length - 2)
                Refuse(2);
            buffer[position] = (byte)(value >> 8);
            buffer[position + 1] = (byte)value;
            position += 2;
        }

        public void WriteInt32(int value)
        {
            if (position > buffer.Length - 4)
                Refuse(4);
            buffer[position] = (byte)(value >> 24);
            buffer[position + 1] = (byte)(value >> 16);
            buffer[position + 2] = (byte)(value >> 8);
            buffer[position + 3] = (byte)value;
            position += 4;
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
            if (position > buffer.Length - 1)
                Refuse(1);
            return buffer[position++];
        }

        public bool ReadBool()
        {
            return ReadByte() == 1;
        }

        public short ReadInt16()
        {
            if (position > buffer.Length - 2)
                Refuse(2);
            int at = position;
            position += 2;
            return (short)(buffer[at] << 8 | buffer[at + 1]);
        }

        public int ReadInt32()
        {
            if (position > buffer.Length - 4)
                Refuse(4);
            int at = position;
            position += 4;
            return buffer[at] << 24 | buffer[at + 1] << 16 | buffer[at + 2] << 8 | buffer[at + 3];
        }

        public long ReadInt64()
        {
            if (position > buffer.Length - 8)
                Refuse(8);
            int at = position;
            position += 8;
            uint high = (uint)(buffer[at] << 24 | buffer[at + 1] << 16 | buffer[at + 2] << 8 | buffer[at + 3]);
            uint low = (uint)(buffer[at + 4] << 24 | buffer[at + 5] << 16 | buffer[at + 6] << 8 | buffer[at + 7]);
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
