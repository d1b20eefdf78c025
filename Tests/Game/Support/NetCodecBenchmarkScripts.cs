using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/NetCodecBenchmark.cpp: one frame's network codec work,
    // 60 pose requests framed and 60 heartbeat replies read, through the game's classes and by
    // hand-rolled shifts over the same fields. Each returns a sum so that nothing is optimised out.
    public static class NetCodecBenchmarkScripts
    {
        const int Count = 60;
        static byte[][] s_Replies;
        static Vector3[] s_Positions;

        // A plain reply record for the baseline, allocated per frame as the game's reply is.
        sealed class PlainHeartbeat
        {
            public byte Kind;
            public int ServerTime;
            public long Stamp;
        }

        public static void Prepare()
        {
            s_Replies = new byte[Count][];
            s_Positions = new Vector3[Count];
            for (int i = 0; i < Count; ++i)
            {
                var payload = new ByteBuffer(13);
                payload.WriteByte(0);
                payload.WriteInt32(1000 + i);
                payload.WriteInt64(1700000000000L + i);
                s_Replies[i] = payload.buffer;
                s_Positions[i] = new Vector3(i * 0.5f, 1.25f, -i * 0.25f);
            }
        }

        public static int Game()
        {
            int sum = 0;
            var rotation = new Vector3(0f, 90f, 0f);
            for (int i = 0; i < Count; ++i)
                sum += new PoseRequest(s_Positions[i], rotation, 5000 + i).ToBytes()[5];
            for (int i = 0; i < Count; ++i)
            {
                NetReply reply = NetReply.Create(100);
                reply.opcode = 100;
                reply.Deserialize(s_Replies[i]);
                sum += ((HeartbeatReply)reply).serverTime;
            }
            return sum;
        }

        static void Put16(byte[] to, int at, int value)
        {
            to[at] = (byte)(value >> 8);
            to[at + 1] = (byte)value;
        }

        public static int Baseline()
        {
            int sum = 0;
            float heading = 90f;
            for (int i = 0; i < Count; ++i)
            {
                Vector3 position = s_Positions[i];
                int time = 5000 + i;
                var frame = new byte[16];
                Put16(frame, 0, 102);
                Put16(frame, 2, 12);
                Put16(frame, 4, (short)(int)(position.x * 10.0));
                Put16(frame, 6, (short)(int)(position.y * 10.0));
                Put16(frame, 8, (short)(int)(position.z * 10.0));
                Put16(frame, 10, (short)(int)(heading * 10.0));
                frame[12] = (byte)(time >> 24);
                frame[13] = (byte)(time >> 16);
                frame[14] = (byte)(time >> 8);
                frame[15] = (byte)time;
                sum += frame[5];
            }
            for (int i = 0; i < Count; ++i)
            {
                byte[] p = s_Replies[i];
                var reply = new PlainHeartbeat();
                reply.Kind = p[0];
                reply.ServerTime = p[1] << 24 | p[2] << 16 | p[3] << 8 | p[4];
                long stamp = 0;
                for (int b = 5; b < 13; ++b)
                    stamp = stamp << 8 | p[b];
                reply.Stamp = stamp;
                sum += reply.ServerTime;
            }
            return sum;
        }
    }
}
