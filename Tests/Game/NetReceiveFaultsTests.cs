using System.Threading;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What the server may send that the client must survive: frames it cannot read are dropped
    // one by one; a length no payload may have is a protocol error that ends the connection; the
    // end of the stream inside a frame is a close. The main thread goes on throughout.
    [NeedsGameServer]
    public static class NetReceiveFaultsTests
    {
        static void ThenAReplyStillArrives(LoopbackLink loopback)
        {
            loopback.Control("send NAME 14 00000009");
            Assert.Equal(9, loopback.Next<CurrencyReply>().amount, "the next frame is read");
            Assert.True(!loopback.Link.WorkerEnded && !loopback.Link.WorkerFailed, "the connection goes on");
        }

        public static void AnUnknownOpcodeIsSkippedByItsLength()
        {
            foreach (bool asynchronous in new[] { false, true })
                using (var loopback = new LoopbackLink(asynchronous, "unknown"))
                {
                    loopback.Control("send NAME 250 0102030405");
                    LoopbackLink.WaitFor(() => loopback.Link.UnknownFrames == 1, "counted");
                    ThenAReplyStillArrives(loopback);
                    Assert.True(loopback.Link.ReceiveQueue.IsEmpty, "nothing else queued");
                }
        }

        public static void AShortPayloadDropsThatFrameOnly()
        {
            foreach (bool asynchronous in new[] { false, true })
                using (var loopback = new LoopbackLink(asynchronous, "short"))
                {
                    // An account reply without its id, then a login reply of result 0 without its address.
                    loopback.Control("send NAME 12 01");
                    loopback.Control("send NAME 1 00000003E9");
                    LoopbackLink.WaitFor(() => loopback.Link.BadFrames == 2, "both dropped");
                    ThenAReplyStillArrives(loopback);
                }
        }

        static void ProtocolError(bool asynchronous, string header, string length)
        {
            using (var loopback = new LoopbackLink(asynchronous, "protocol"))
            {
                loopback.Control("send-raw NAME " + header);
                LoopbackLink.WaitFor(() => loopback.Link.WorkerFailed, "the failure");
                Assert.True(loopback.Link.ErrorText.Contains("protocol error: frame length " + length), "the error text: " + loopback.Link.ErrorText);
                LoopbackLink.WaitFor(() => loopback.Link.WorkerEnded, "the receive ended");
                if (!asynchronous)
                    LoopbackLink.WaitFor(() => !loopback.Link.IsOpen, "the socket closed");
                else
                    Assert.True(loopback.Link.asyncTransport == null, "the asynchronous transport closed");
                Assert.True(loopback.Link.ReceiveQueue.IsEmpty, "nothing queued from it");
            }
        }

        public static void NegativeAndOversizedLengthsAreProtocolErrors()
        {
            foreach (bool asynchronous in new[] { false, true })
            {
                ProtocolError(asynchronous, "000EFFFF", "-1");
                ProtocolError(asynchronous, "000E8000", "-32768");
                // net.maxPayload is 16384.
                ProtocolError(asynchronous, "000E4001", "16385");
            }
        }

        public static void AFullReceiveQueueDropsAndCounts()
        {
            using (var loopback = new LoopbackLink(false, "flood"))
            {
                // 250 frames of 8 bytes a command, within the control port's line; 41 commands
                // are 10250 frames for a queue that holds 9998.
                var frames = new System.Text.StringBuilder();
                for (int i = 0; i < 250; ++i)
                    frames.Append("000E000400000001");
                for (int i = 0; i < 41; ++i)
                    loopback.Control("send-raw NAME " + frames);
                LoopbackLink.WaitFor(() => loopback.Link.DroppedReplies == 10250 - 9998, "the replies past the queue's room dropped");
                Assert.Equal(9998, loopback.Link.ReceiveQueue.Count, "the queue full");
                Assert.True(!loopback.Link.WorkerEnded && !loopback.Link.WorkerFailed, "the connection goes on");
            }
        }

        public static void TheStreamEndingInsideAPayloadIsAClose()
        {
            foreach (bool asynchronous in new[] { false, true })
                using (var loopback = new LoopbackLink(asynchronous, "cut"))
                {
                    loopback.Control("send-raw NAME 000E000400");
                    Thread.Sleep(50);
                    loopback.Control("close NAME");
                    LoopbackLink.WaitFor(() => loopback.Link.WorkerEnded, "the end of the stream");
                    Assert.True(loopback.Link.ErrorText.Contains("connection closed by the server"), "told: " + loopback.Link.ErrorText);
                    Assert.True(!loopback.Link.WorkerFailed, "a close, not a failure");
                    Assert.True(loopback.Link.ReceiveQueue.IsEmpty, "the cut frame is not delivered");
                }
        }
    }
}
