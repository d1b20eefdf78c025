using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What the client refuses to send: a text or payload that its frame cannot carry is refused
    // whole, so the server never sees a wrapped size; a full queue drops and counts.
    [NeedsGameServer]
    public static class NetSendFaultsTests
    {
        public static void AnOversizedNameIsRefusedAndTheNextMessageArrivesWhole()
        {
            using (var loopback = new LoopbackLink(false, "refused"))
            {
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
                    loopback.Send(new LoginMessage(new string('n', 300), "b", "c")));
                Assert.Equal(1, loopback.Link.RefusedSends, "counted");
                Assert.True(log.Exists(line => line.Value.StartsWith("net: message 1 refused: ", StringComparison.Ordinal)), "logged");
                Assert.True(loopback.Link.SendQueue.IsEmpty, "not queued");
                loopback.Send(new LoginMessage(loopback.Name, "b", "c"));
                Assert.Equal((byte)0, loopback.Next<LoginReply>().result, "the server read the next login whole");
                loopback.Send(new HeartbeatMessage(0, 77));
                Assert.Equal(77L, loopback.Next<HeartbeatReply>().stamp, "and the frames after it");
                Assert.True(!loopback.Link.WorkerFailed, "nothing failed");
            }
        }

        public static void APayloadOverTheMaximumIsRefused()
        {
            using (var loopback = new LoopbackLink(false, "over"))
            {
                var ids = new short[6000];
                EngineHost.CaptureLog(() => loopback.Send(new ItemListMessage(ids, new byte[ids.Length], new short[0])));
                Assert.Equal(1, loopback.Link.RefusedSends, "18004 bytes are over net.maxPayload's 16384");
                loopback.Send(new HeartbeatMessage(0, 78));
                Assert.Equal(78L, loopback.Next<HeartbeatReply>().stamp, "the connection goes on");
            }
        }

        public static void AFullQueueDropsAndCounts()
        {
            // No transport thread takes from this queue.
            var link = new NetworkLink("127.0.0.1", 1, false, NetSettings.MaxPayload);
            var message = new HeartbeatMessage(0, 1);
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
            {
                for (int i = 0; i < 10000; ++i)
                    link.Send(message);
            });
            Assert.Equal(2, link.DroppedSends, "the 9999th and 10000th dropped");
            Assert.Equal(9998, link.SendQueue.Count, "9998 queued");
            Assert.Equal(1, log.FindAll(line => line.Value.StartsWith("net: send queue full", StringComparison.Ordinal)).Count, "logged once a second at most");
        }
    }
}
