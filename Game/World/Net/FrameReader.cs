using System;

namespace TarneGame
{
    // The asynchronous transport's frame parser over the bytes received so far.
    public sealed class FrameReader
    {
        byte[] data = new byte[0];
        int position;
        int count;
        int capacity;

        public int Count
        {
            get { return count; }
        }

        // The payload length of the header at the front, or -1 while fewer than 4 bytes are held.
        public int PendingLength
        {
            get { return count < NetMessage.HeaderSize ? -1 : (short)(data[2] << 8 | data[3]); }
        }

        public void Append(byte[] bytes, int offset, int length)
        {
            if (count + length > capacity)
            {
                int grown = Math.Max(count + length, Math.Max(256, capacity * 2));
                var larger = new byte[grown];
                Buffer.BlockCopy(data, 0, larger, 0, count);
                data = larger;
                capacity = grown;
            }
            Buffer.BlockCopy(bytes, offset, data, count, length);
            count += length;
        }

        // A whole frame at the front: taken out and true. Four held bytes of a frame without a
        // payload are a whole frame.
        public bool TryParseFrame(out RawFrame frame)
        {
            frame = null;
            position = 0;
            if (count < NetMessage.HeaderSize)
                return false;
            short opcode = ReadInt16();
            short length = ReadInt16();
            if (length > 0 && count - position < length)
                return false;
            frame = new RawFrame { opcode = opcode, length = length };
            if (length > 0)
            {
                frame.payload = new byte[length];
                Buffer.BlockCopy(data, position, frame.payload, 0, length);
            }
            Consume(NetMessage.HeaderSize + Math.Max(0, (int)length));
            return true;
        }

        short ReadInt16()
        {
            if (position + 2 > count)
            {
                position = count;
                return -1;
            }
            short value = (short)(data[position] << 8 | data[position + 1]);
            position += 2;
            return value;
        }

        // Drops that many bytes from the front (all when fewer are held), clearing the freed tail.
        public void Consume(int bytes)
        {
            int kept = Math.Max(0, count - bytes);
            if (kept > 0)
                Buffer.BlockCopy(data, count - kept, data, 0, kept);
            Array.Clear(data, kept, count - kept);
            count = kept;
            position = 0;
        }
    }
}
