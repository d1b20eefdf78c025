using System.Collections.Generic;
using System.Diagnostics;
using TarneEngine;

namespace TarneGame.Bot
{
    // A leg's ear on the replies the game dispatches, for the replies a leg must meet that the
    // game tells by no flow line of its own: from Begin on it keeps the last reply of each kind
    // dispatched, until End. Begun before a later watcher, it is that watcher's previous hook and
    // comes back with it.
    public sealed class RepliesHeard
    {
        readonly Dictionary<short, NetReply> heard = new Dictionary<short, NetReply>();
        readonly System.Action<NetReply> previous;
        readonly System.Action<NetReply> note;

        RepliesHeard()
        {
            previous = NetworkLink.DispatchTrace;
            note = Note;
            NetworkLink.DispatchTrace = note;
        }

        public static RepliesHeard Begin()
        {
            return new RepliesHeard();
        }

        void Note(NetReply reply)
        {
            if (previous != null)
                previous(reply);
            heard[reply.opcode] = reply;
        }

        public bool Heard(short opcode)
        {
            return heard.ContainsKey(opcode);
        }

        // The last reply of the kind, null when none came.
        public NetReply Last(short opcode)
        {
            NetReply reply;
            return heard.TryGetValue(opcode, out reply) ? reply : null;
        }

        // The server's peers and askings run on its wall clock, which a headless run's frames may
        // outpace: the wait ends once the reply came, or once its seconds passed on both clocks.
        public System.Collections.IEnumerator Await(short opcode, float seconds)
        {
            float since = Time.realtimeSinceStartup;
            Stopwatch wall = Stopwatch.StartNew();
            while (!heard.ContainsKey(opcode) && (Time.realtimeSinceStartup - since <= seconds || wall.Elapsed.TotalSeconds <= seconds))
                yield return null;
        }

        // A watcher begun later that is still hooked keeps its own previous: this ear then stays in
        // its chain, deaf to nobody.
        public void End()
        {
            if (NetworkLink.DispatchTrace == note)
                NetworkLink.DispatchTrace = previous;
        }
    }
}
