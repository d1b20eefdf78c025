using System;
using System.Collections.Generic;

namespace TarneGameServer
{
    public struct Frame
    {
        public short Opcode;
        public byte[] Payload;
    }

    // Turns a byte stream cut anywhere into whole frames. It holds at most one frame's header and
    // payload, so its memory is bounded by the largest payload it accepts.
    public sealed class FrameAssembler
    {
        readonly int maxPayload;
        readonly byte[] header = new byte[4];
        int headerCount;
        short opcode;
        byte[] payload;
        int payloadCount;

        // Set when a frame announced a length that is negative or over the bound; nothing more is
        // assembled after it, since the stream can no longer be split into frames.
        public bool Failed { get; private set; }
        public int BadLength { get; private set; }

        public FrameAssembler(int maxPayload)
        {
            if (maxPayload < 0 || maxPayload > WireWriter.MaxPayload)
                throw new ArgumentOutOfRangeException("maxPayload");
            this.maxPayload = maxPayload;
        }

        // Adds bytes and appends each completed frame to frames. Returns false once the stream
        // failed.
        public bool Feed(byte[] data, int offset, int count, List<Frame> frames)
        {
            int end = offset + count;
            while (offset < end && !Failed)
            {
                if (payload == null)
                {
                    int take = Math.Min(4 - headerCount, end - offset);
                    Buffer.BlockCopy(data, offset, header, headerCount, take);
                    headerCount += take;
                    offset += take;
                    if (headerCount < 4)
                        break;
                    opcode = (short)((header[0] << 8) | header[1]);
                    int length = (short)((header[2] << 8) | header[3]);
                    if (length < 0 || length > maxPayload)
                    {
                        Failed = true;
                        BadLength = length;
                        break;
                    }
                    payload = new byte[length];
                    payloadCount = 0;
                }
                int part = Math.Min(payload.Length - payloadCount, end - offset);
                Buffer.BlockCopy(data, offset, payload, payloadCount, part);
                payloadCount += part;
                offset += part;
                if (payloadCount == payload.Length)
                {
                    frames.Add(new Frame { Opcode = opcode, Payload = payload });
                    payload = null;
                    headerCount = 0;
                }
            }
            return !Failed;
        }

        // True while part of a frame is waiting for more bytes.
        public bool Partial { get { return headerCount > 0; } }
    }
}
