using System;

namespace TarneGame
{
    // A message to the game server: a kind's opcode and its payload, framed as opcode, payload
    // length and payload, all most significant byte first.
    public abstract class NetMessage
    {
        public const int HeaderSize = 4;

        public short opcode;
        // Filled only by the few kinds that report a size; counted by the send statistics.
        public short size;
        // The frame as the connection checked it when it was queued; the send thread writes it.
        internal byte[] frame;

        protected NetMessage(short opcode)
        {
            this.opcode = opcode;
        }

        // The payload, exactly as many bytes as the kind writes.
        public abstract byte[] Serialize();

        // A payload too long for the 16-bit length is refused here, never sent with a wrapped size.
        public byte[] ToBytes()
        {
            byte[] payload = Serialize();
            if (payload.Length > short.MaxValue)
                throw new ArgumentOutOfRangeException("payload", payload.Length,
                    "a payload of " + payload.Length + " bytes does not fit a frame");
            var buffer = new ByteBuffer(payload.Length + HeaderSize);
            buffer.WriteInt16(opcode);
            buffer.WriteInt16((short)payload.Length);
            Buffer.BlockCopy(payload, 0, buffer.buffer, HeaderSize, payload.Length);
            return buffer.buffer;
        }

        public override string ToString()
        {
            return GetType().Name + " (" + opcode + ")";
        }

        // Helpers of the kinds' layouts.
        protected static readonly byte[] NoPayload = new byte[0];

        // A float sent in tenths (or hundredths): scaled in double precision, truncated toward
        // zero, then cut to 16 bits.
        public static short Scaled(float value, double factor)
        {
            return (short)(int)(value * factor);
        }

        public static short Tenths(float value)
        {
            return Scaled(value, 10.0);
        }

        // The smallest integer not below the value, as the engine's CeilToInt gives it.
        public static int CeilToInt(float value)
        {
            return (int)Math.Ceiling(value);
        }

        // Text8 fields: the count byte holds 255.
        public static int Size8(string text)
        {
            return System.Text.Encoding.UTF8.GetByteCount(text ?? "") + 1;
        }

        public static int Size16(string text)
        {
            return System.Text.Encoding.UTF8.GetByteCount(text ?? "") + 2;
        }
    }

    // The most entries a list's count byte carries; the senders' lists beyond it are cut here,
    // with a line, so that the count always matches the entries sent.
    public static class NetLists
    {
        public const int MaxEntries = 255;

        public static int Capped(int count, short opcode, string what)
        {
            if (count <= MaxEntries)
                return count;
            NetLog.Warning("net: message " + opcode + " carries " + MaxEntries + " of " + count + " " + what + "; the rest are left out");
            return MaxEntries;
        }
    }
}
