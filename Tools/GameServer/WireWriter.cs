using System;
using System.Text;

namespace TarneGameServer
{
    // Builds one payload, big-endian; Frame() puts the opcode and the 16-bit length in front.
    public sealed class WireWriter
    {
        // The largest payload a 16-bit signed length can announce.
        public const int MaxPayload = short.MaxValue;

        byte[] bytes = new byte[64];
        int count;

        public int Count { get { return count; } }

        void Room(int more)
        {
            if (count + more > MaxPayload)
                throw new ArgumentException(string.Format("payload over {0} bytes", MaxPayload));
            if (count + more <= bytes.Length)
                return;
            Array.Resize(ref bytes, Math.Max(bytes.Length * 2, count + more));
        }

        public WireWriter U8(int value)
        {
            Room(1);
            bytes[count++] = (byte)value;
            return this;
        }

        public WireWriter Bool(bool value) { return U8(value ? 1 : 0); }

        public WireWriter I16(int value)
        {
            Room(2);
            bytes[count++] = (byte)(value >> 8);
            bytes[count++] = (byte)value;
            return this;
        }

        public WireWriter I32(int value)
        {
            Room(4);
            bytes[count++] = (byte)(value >> 24);
            bytes[count++] = (byte)(value >> 16);
            bytes[count++] = (byte)(value >> 8);
            bytes[count++] = (byte)value;
            return this;
        }

        public WireWriter I64(long value)
        {
            I32((int)(value >> 32));
            return I32((int)value);
        }

        // Tenths truncated toward zero, then cut to 16 bits as the client does.
        public WireWriter Tenths(float value) { return I16((short)(int)(value * 10f)); }

        public WireWriter Position(float x, float y, float z) { return Tenths(x).Tenths(y).Tenths(z); }

        // Texts are refused, not cut, when their UTF-8 form does not fit the count.
        public WireWriter Text8(string text)
        {
            byte[] utf8 = Encoding.UTF8.GetBytes(text ?? "");
            if (utf8.Length > byte.MaxValue)
                throw new ArgumentException(string.Format("text of {0} bytes over the 8-bit count", utf8.Length));
            U8(utf8.Length);
            return Raw(utf8);
        }

        public WireWriter Text16(string text)
        {
            byte[] utf8 = Encoding.UTF8.GetBytes(text ?? "");
            if (utf8.Length > short.MaxValue)
                throw new ArgumentException(string.Format("text of {0} bytes over the 16-bit count", utf8.Length));
            I16(utf8.Length);
            return Raw(utf8);
        }

        public WireWriter Raw(byte[] data) { return Raw(data, 0, data.Length); }

        public WireWriter Raw(byte[] data, int offset, int length)
        {
            Room(length);
            Buffer.BlockCopy(data, offset, bytes, count, length);
            count += length;
            return this;
        }

        public byte[] Payload()
        {
            var payload = new byte[count];
            Buffer.BlockCopy(bytes, 0, payload, 0, count);
            return payload;
        }

        public byte[] Frame(int opcode) { return Frame(opcode, bytes, count); }

        public static byte[] Frame(int opcode, byte[] payload) { return Frame(opcode, payload, payload.Length); }

        static byte[] Frame(int opcode, byte[] payload, int length)
        {
            if (length > MaxPayload)
                throw new ArgumentException(string.Format("payload over {0} bytes", MaxPayload));
            var frame = new byte[4 + length];
            frame[0] = (byte)(opcode >> 8);
            frame[1] = (byte)opcode;
            frame[2] = (byte)(length >> 8);
            frame[3] = (byte)length;
            Buffer.BlockCopy(payload, 0, frame, 4, length);
            return frame;
        }
    }
}
