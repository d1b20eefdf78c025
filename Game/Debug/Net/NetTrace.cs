using System.Collections.Generic;

namespace TarneGame
{
    // The debug build's trace of the replies the game dispatches, told by
    // NetworkLink.DispatchTrace on the main thread: the last ones kept, a count per opcode.
    public static class NetTrace
    {
        public const int Kept = 256;

        static readonly List<NetReply> s_Replies = new List<NetReply>();
        static readonly Dictionary<short, int> s_Counts = new Dictionary<short, int>();

        public static void Install()
        {
            NetworkLink.DispatchTrace = Record;
        }

        public static void Remove()
        {
            NetworkLink.DispatchTrace = null;
        }

        public static void Clear()
        {
            s_Replies.Clear();
            s_Counts.Clear();
        }

        static void Record(NetReply reply)
        {
            if (s_Replies.Count == Kept)
                s_Replies.RemoveAt(0);
            s_Replies.Add(reply);
            int count;
            s_Counts.TryGetValue(reply.opcode, out count);
            s_Counts[reply.opcode] = count + 1;
        }

        public static int Count(short opcode)
        {
            int count;
            return s_Counts.TryGetValue(opcode, out count) ? count : 0;
        }

        // The last dispatched reply of a kind, or null.
        public static T Last<T>() where T : NetReply
        {
            for (int i = s_Replies.Count - 1; i >= 0; --i)
            {
                var reply = s_Replies[i] as T;
                if (reply != null)
                    return reply;
            }
            return null;
        }
    }
}
