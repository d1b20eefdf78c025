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

        // The payload, exactly as many bytes as the kind writes. A kind of a layout that it can
        // size first gives PayloadSize and Write instead, and its frame is written in one array.
        public virtual byte[] Serialize()
        {
            var buffer = new ByteBuffer(CheckedSize());
            Write(buffer);
            return buffer.buffer;
        }

        [ThreadStatic]
        static ByteBuffer t_Writer;

        // -1: the kind overrides Serialize.
        protected virtual int PayloadSize
        {
            get { return -1; }
        }

        protected virtual void Write(ByteBuffer buffer)
        {
        }

        int CheckedSize()
        {
            int size = PayloadSize;
            if (size < 0)
                throw new InvalidOperationException(GetType().Name + " gives neither its payload nor its size");
            return size;
        }

        // A payload too long for the 16-bit length is refused here, never sent with a wrapped size.
        public byte[] ToBytes()
        {
            int size = PayloadSize;
            if (size >= 0)
            {
                CheckLength(size);
                var framed = new byte[size + HeaderSize];
                WriteHeader(framed, size);
                // One writer per thread, pointed at each frame in turn: a frame costs one array.
                ByteBuffer writer = t_Writer ?? (t_Writer = new ByteBuffer((byte[])null));
                if (writer.buffer != null)
                    writer = new ByteBuffer((byte[])null); // a frame built inside another's Write
                writer.buffer = framed;
                writer.position = HeaderSize;
                try
                {
                    Write(writer);
                }
                finally
                {
                    writer.buffer = null;
                }
                return framed;
            }
            byte[] payload = Serialize();
            CheckLength(payload.Length);
            var frame = new byte[payload.Length + HeaderSize];
            WriteHeader(frame, payload.Length);
            // Most payloads are a few bytes, where a plain loop beats the block copy's set-up.
            if (payload.Length <= 64)
                for (int i = 0; i < payload.Length; ++i)
                    frame[HeaderSize + i] = payload[i];
            else
                Buffer.BlockCopy(payload, 0, frame, HeaderSize, payload.Length);
            return frame;
        }

        static void CheckLength(int length)
        {
            if (length > short.MaxValue)
                throw new ArgumentOutOfRangeException("payload", length, "a payload of " + length + " bytes does not fit a frame");
        }

        void WriteHeader(byte[] frame, int length)
        {
            frame[0] = (byte)(opcode >> 8);
            frame[1] = (byte)opcode;
            frame[2] = (byte)(length >> 8);
            frame[3] = (byte)length;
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
            return (short)(int)(value * 10.0);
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
