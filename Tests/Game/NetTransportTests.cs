using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Both transports against the loopback server: frames that share a read or span several,
    // batches, a payload past the asynchronous transport's first buffer, closes and shutdowns.
    [NeedsGameServer]
    public static class NetTransportTests
    {
        // A frame of a reply whose fields are one i32: CurrencyReply (14).
        static string Currency(int amount)
        {
            return "000E0004" + amount.ToString("X8");
        }

        static void FramesInOneReadAndAcrossReads(bool asynchronous)
        {
            using (var loopback = new LoopbackLink(asynchronous, "transport"))
            {
                loopback.Control("send-raw NAME {0}{1}", Currency(1), Currency(2));
                Assert.Equal(1, loopback.Next<CurrencyReply>().amount, "the first of two frames in one write");
                Assert.Equal(2, loopback.Next<CurrencyReply>().amount, "then the second");
                // A header alone, then its payload in two more writes.
                loopback.Control("send-raw NAME 000E0004");
                Thread.Sleep(50);
                loopback.Control("send-raw NAME 0000");
                Thread.Sleep(50);
                loopback.Control("send-raw NAME 0003");
                Assert.Equal(3, loopback.Next<CurrencyReply>().amount, "a frame completed by later reads");
                // A header with length 0: the reply reads no payload, which 20 cannot, so the
                // frame is dropped; a payload-less frame of an unknown opcode is skipped.
                loopback.Control("send-raw NAME 00140000");
                LoopbackLink.WaitFor(() => loopback.Link.BadFrames == 1, "the empty 20 dropped");
                loopback.Control("send-raw NAME 00FA0000");
                LoopbackLink.WaitFor(() => loopback.Link.UnknownFrames == 1, "four bytes are a whole frame");
                loopback.Control("send NAME 100 00000003E8000000000000002A");
                var beat = loopback.Next<HeartbeatReply>();
                Assert.True(beat.serverTime == 1000 && beat.stamp == 42, "the heartbeat reply after them");
                Assert.True(!loopback.Link.WorkerFailed && !loopback.Link.WorkerEnded, "the connection goes on");
            }
        }

        public static void StreamModeDeliversFramesAsTheyCome()
        {
            FramesInOneReadAndAcrossReads(false);
        }

        public static void AsynchronousModeDeliversFramesAsTheyCome()
        {
            FramesInOneReadAndAcrossReads(true);
        }

        // Past the 1024 bytes the asynchronous receive starts with.
        public static void AsynchronousModeTakesA2000BytePayload()
        {
            using (var loopback = new LoopbackLink(true, "async-large"))
            {
                string text = new string('t', 1995);
                string hex = BitConverter.ToString(Encoding.ASCII.GetBytes(text)).Replace("-", "");
                loopback.Control("send NAME 4 0007" + "00" + (1995).ToString("X4") + hex);
                var created = loopback.Next<RoomCreatedReply>();
                Assert.Equal((short)7, created.code, "the code");
                Assert.Equal(text, created.text, "all 1995 bytes of the text");
                Assert.True(loopback.Link.asyncTransport.ReceiveState.buffer.Length >= 2004, "the buffer grew");
                loopback.Control("send-raw NAME {0}", Currency(5));
                Assert.Equal(5, loopback.Next<CurrencyReply>().amount, "a frame after it");
            }
        }

        public static void ABatchOfThirtyFramesLeavesInOneWrite()
        {
            using (var loopback = new LoopbackLink(false, "batch"))
            {
                SendWorker sender = loopback.Link.streamTransport.Sender;
                LoopbackLink.WaitFor(() => loopback.Link.SendQueue.IsEmpty, "the login sent");
                int writes = sender.Writes;
                var messages = new NetMessage[30];
                for (int i = 0; i < messages.Length; ++i)
                    messages[i] = new Message50();
                foreach (NetMessage message in messages)
                    loopback.Link.Send(message);
                LoopbackLink.WaitFor(() => loopback.Link.SendQueue.IsEmpty && sender.Writes > writes, "the batch sent");
                Thread.Sleep(60);
                Assert.Equal(writes + 1, sender.Writes, "30 frames of 24 bytes in one write");
                Assert.Equal(1024, sender.batch.Length, "the batch buffer doubled once");
            }
        }

        public static void APeersCloseEndsTheReceiveOnce()
        {
            foreach (bool asynchronous in new[] { false, true })
            {
                var loopback = new LoopbackLink(asynchronous, "peer-close");
                loopback.Control("close NAME");
                LoopbackLink.WaitFor(() => loopback.Link.WorkerEnded, "the end of the stream");
                Thread.Sleep(100);
                string error = loopback.Link.ErrorText;
                Assert.Equal(error.IndexOf("connection closed by the server", StringComparison.Ordinal),
                    error.LastIndexOf("connection closed by the server", StringComparison.Ordinal), "told once: " + error);
                Assert.True(error.Contains("connection closed by the server"), "told: " + error);
                Assert.True(!loopback.Link.WorkerFailed, "a close is no failure");
                loopback.Dispose();
            }
        }

        public static void ClosingWhileTheReceiveBlocksStopsTheThreads()
        {
            var loopback = new LoopbackLink(false, "shutdown");
            StreamTransport transport = loopback.Link.streamTransport;
            ReceiveWorker receiver = transport.Receiver;
            SendWorker sender = transport.Sender;
            var watch = Stopwatch.StartNew();
            loopback.Link.Disconnect();
            Assert.True(watch.Elapsed.TotalSeconds < 15, "the shutdown returns before 15 s");
            Assert.True(receiver.stopped && sender.stopped, "both workers stopped");
            Assert.True(!receiver.Thread.IsAlive || receiver.Thread.Join(1000), "the receive thread ended");
            Assert.True(!sender.Thread.IsAlive || sender.Thread.Join(1000), "the send thread ended");
            Assert.True(loopback.Link.WorkerEnded, "workerEnded set");
            Assert.True(!loopback.Link.WorkerFailed, "our own close is no failure");
            Assert.True(loopback.Link.streamTransport == null && !loopback.Link.IsOpen, "the transport dropped");
        }

        public static void AReconnectStopsTheFirstTransportsThreads()
        {
            using (var loopback = new LoopbackLink(false, "reconnect"))
            {
                StreamTransport transport = loopback.Link.streamTransport;
                ReceiveWorker first = transport.Receiver;
                loopback.Link.Connect(loopback.Link.host, loopback.Link.port);
                Assert.True(first.stopped && !first.Thread.IsAlive, "the first receive thread ended");
                LoopbackLink.WaitFor(() => transport.Connected, "connected again");
                Assert.True(transport.Receiver != first, "new workers");
                loopback.Send(new LoginMessage(loopback.Name, "b", "c"));
                Assert.Equal((byte)0, loopback.Next<LoginReply>().result, "the new connection answers");
            }
        }

        public static void AShutdownWhileConnectingLeavesNoThread()
        {
            string host;
            int port;
            NetSettings.TryParseEndpoint(NetSettings.Login, out host, out port);
            for (int i = 0; i < 20; ++i)
            {
                var link = new NetworkLink(host, port, false, NetSettings.MaxPayload);
                link.Connect(host, port);
                StreamTransport transport = link.streamTransport;
                link.Disconnect();
                Assert.True(!transport.ConnectThread.IsAlive, "the connect thread ended");
                Thread.Sleep(i % 4 == 0 ? 20 : 0);
                Assert.True(transport.Receiver == null && transport.Sender == null && !transport.Connected, "no worker started");
            }
        }

        // The main thread's answer to an ended worker: the end told once, with the error text and
        // what never left, then the transport shut down.
        public static void ALostLinkTellsItsEndOnceWithWhatNeverLeft()
        {
            var lines = new List<string>();
            Action<TarneEngine.LogType, string> previous = NetLog.Sink;
            NetLog.Sink = (type, text) => { lock (lines) lines.Add(text); };
            try
            {
                var loopback = new LoopbackLink(false, "lost");
                loopback.Control("close NAME");
                LoopbackLink.WaitFor(() => loopback.Link.WorkerEnded, "the end of the stream");
                loopback.Link.DisconnectLost();
                loopback.Link.DisconnectLost();
                string[] told = Told(lines);
                Assert.Equal(1, told.Length, "told once");
                Assert.True(told[0].Contains(" ended (connection closed by the server); writes 1, messages unsent 0, replies unhandled 0"), told[0]);
                Assert.True(loopback.Link.streamTransport == null && !loopback.Link.IsOpen, "shut down");
                using (var open = new LoopbackLink(false, "kept"))
                    open.Link.Disconnect();
                Assert.Equal(1, Told(lines).Length, "an open link's own disconnect tells nothing");

                // Nothing listens there: the connect fails, and the login queued for it never leaves;
                // the plain disconnect that ends the session tells it (a still-connecting link's or
                // an open one's says nothing).
                var listener = new TcpListener(IPAddress.Loopback, 0);
                listener.Start();
                int port = ((IPEndPoint)listener.LocalEndpoint).Port;
                listener.Stop();
                var link = new NetworkLink("127.0.0.1", port, false, NetSettings.MaxPayload);
                link.Connect("127.0.0.1", port);
                link.Send(new LoginMessage("nobody", "b", "c"));
                LoopbackLink.WaitFor(() => link.ErrorText.Length > 0, "the refused connect");
                link.Disconnect();
                told = Told(lines);
                Assert.True(told.Length == 2 && told[1].Contains(" never opened (") && told[1].Contains("; writes 0, messages unsent 1,"),
                            "the unsent login counted: " + string.Join(" | ", told));
                lock (lines)
                    Assert.True(lines.Exists(l => l.StartsWith("send queue: 1 held of 9998") && l.Contains("LoginMessage (1)")), "and listed");
                Assert.True(link.SendQueue.IsEmpty, "then cleared");
            }
            finally
            {
                NetLog.Sink = previous;
            }
        }

        static string[] Told(List<string> lines)
        {
            lock (lines)
                return lines.Where(l => l.StartsWith("net: the connection to", StringComparison.Ordinal)).ToArray();
        }

        public static void AHostThatIsNoNumericAddressThrowsToTheCaller()
        {
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            Assert.Throws<FormatException>(() => link.Connect("localhost", 1), "a name is not looked up");
        }
    }
}
