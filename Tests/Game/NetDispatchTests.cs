using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The main thread's drain of received replies: arrival order, the quiet level's stop, the
    // driver's bound, and the debug trace.
    public static class NetDispatchTests
    {
        sealed class Probe : NetReply
        {
            public readonly List<string> Handled;
            public Probe(short opcode, List<string> handled)
            {
                this.opcode = opcode;
                Handled = handled;
            }
            public override void Handle() { Handled.Add("game " + opcode); }
            public override void HandleFor(NetDriver driver) { Handled.Add("driver " + opcode); }
        }

        sealed class Driver : NetDriver
        {
        }

        static NetworkLink Queued(List<string> handled, string level, params short[] opcodes)
        {
            var link = new InLevel(level);
            foreach (short opcode in opcodes)
                link.ReceiveQueue.Enqueue(new Probe(opcode, handled));
            return link;
        }

        // A link in a level of the test's choosing.
        sealed class InLevel : NetworkLink
        {
            readonly string level;
            public InLevel(string level) : base("127.0.0.1", 1, false, NetSettings.MaxPayload) { this.level = level; }
            protected override string LoadedLevelName { get { return level; } }
        }

        public static void AllQueuedRepliesAreHandledInOrder()
        {
            var handled = new List<string>();
            Queued(handled, "World", 5, 105, 7, 100).DispatchIncoming();
            Assert.Equal("game 5, game 105, game 7, game 100", string.Join(", ", handled.ToArray()), "outside the quiet level");
        }

        public static void TheQuietLevelStopsAtAnInGameReply()
        {
            Assert.Equal("Launch", NetSettings.QuietLevel, "the shipped quiet level");
            Assert.Equal("Launch", NetSettings.QuietLevelFor, "the driver's");
            {
                var handled = new List<string>();
                NetworkLink link = Queued(handled, "Launch", 50, 105, 7);
                link.DispatchIncoming();
                Assert.Equal("game 50", string.Join(", ", handled.ToArray()), "50 handled, 105 stops the drain");
                Assert.Equal(1, link.ReceiveQueue.Count, "105 lost, 7 waits");
                link.DispatchIncoming();
                Assert.Equal("game 50, game 7", string.Join(", ", handled.ToArray()), "7 in the next frame");
                Queued(handled, "Launch", 100).DispatchIncoming();
                Assert.Equal("game 50, game 7, game 100", string.Join(", ", handled.ToArray()), "100 passes there");
            }
            {
                var handled = new List<string>();
                Queued(handled, "Launch", 99, 100, 7).DispatchIncomingFor(new Driver());
                Assert.Equal("driver 99", string.Join(", ", handled.ToArray()), "the driver's drain stops at 100");
            }
        }

        public static void TheTraceSeesEachDispatchedReply()
        {
            NetTrace.Install();
            try
            {
                NetTrace.Clear();
                var handled = new List<string>();
                Queued(handled, "World", 7, 7, 12).DispatchIncoming();
                Assert.Equal(2, NetTrace.Count(7), "two of 7");
                Assert.Equal((short)12, NetTrace.Last<NetReply>().opcode, "the last");
            }
            finally
            {
                NetTrace.Remove();
            }
        }
    }
}
