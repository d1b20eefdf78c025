using System;
using System.Collections.Generic;
using System.Linq;
using System.Net.Sockets;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // Untrusted bytes: each case hurts only its own session, and a bystander stays served.
    public static class ServerMalformedTests
    {
        static void BystanderServed(RawClient bystander, string after)
        {
            bystander.Send(100, B(0), I64(42));
            Assert.Equal(42L, Skip(bystander.Expect(100)), "a bystander's heartbeat after " + after);
        }

        static long Skip(Fields beat)
        {
            beat.U8();
            beat.I32();
            return beat.I64();
        }

        public static void EachMalformedInputHurtsOnlyItsSession()
        {
            using (var server = new ServerProcess())
            using (var bystander = Login(server, "bystander"))
            {
                var cases = new[]
                {
                    new { What = "negative length", Bytes = B(0, 100, 0xFF, 0xF0), Closes = true, Log = "protocol error: frame length -16 from victim", Counter = "protocol_errors" },
                    new { What = "length 20000", Bytes = Cat(B(0, 100), I16(20000)), Closes = true, Log = "protocol error: frame length 20000 from victim", Counter = "protocol_errors" },
                    new { What = "opcode 250 with 3 bytes", Bytes = Cat(B(0, 250, 0, 3, 1, 2, 3)), Closes = false, Log = "opcode 250 (3 bytes) from victim", Counter = "unknown" },
                    new { What = "12 with 2 bytes", Bytes = Cat(B(0, 12, 0, 2, 0, 0)), Closes = false, Log = "short payload: opcode 12 (2 bytes) from victim", Counter = "short" },
                };
                foreach (var c in cases)
                {
                    long before = server.Stat(c.Counter);
                    using (var victim = Login(server, "victim"))
                    {
                        victim.Raw(c.Bytes);
                        if (c.Closes)
                            Assert.True(victim.ClosedByServer(), c.What + " closes the session");
                        else
                        {
                            victim.Send(100, B(0), I64(7));
                            Assert.Equal(7L, Skip(victim.Expect(100)), c.What + ": the next frame is answered");
                        }
                    }
                    server.WaitForLog(c.Log);
                    Assert.Equal(before + 1, server.Stat(c.Counter), c.What + " counted");
                    BystanderServed(bystander, c.What);
                }

                // In-game frames and lobby frames before the account reply are not acted on.
                using (var early = new RawClient(server.Robot))
                {
                    long before = server.Stat("unknown");
                    early.Send(172, B(1, 2, 3), I16(10), I16(20), I16(30));
                    early.Send(4, ServerRawClientTests.Create("Early", 0, 0, 0));
                    early.Send(100, B(0), I64(9));
                    Assert.Equal(9L, Skip(early.Expect(100)), "nothing answered but the heartbeat");
                    Assert.Equal(before + 2, server.Stat("unknown"), "both counted");
                    early.Send(7, B(0), I16(0), B(0), I16(0));
                    early.Send(100, B(0), I64(10));
                    early.Expect(100);
                }
                bystander.Send(7, B(0), I16(0), B(0), I16(0));
                Assert.Equal(0, bystander.Expect(7).U8(), "no room was made before login");
            }
        }

        public static void ConnectionsCutMidFrameLeaveTheServerAccepting()
        {
            using (var server = new ServerProcess())
            {
                var cut = new List<Socket>();
                for (int i = 0; i < 500; ++i)
                {
                    var socket = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
                    socket.Connect("127.0.0.1", i % 2 == 0 ? server.Robot : server.Login);
                    socket.Send(B(0, 12, 0, 40, 1, 2, 3));
                    cut.Add(socket);
                    if (cut.Count == 100)
                    {
                        cut.ForEach(s => s.Close());
                        cut.Clear();
                    }
                }
                cut.ForEach(s => s.Close());
                using (var after = Login(server, "after"))
                {
                    after.Send(100, B(0), I64(3));
                    Assert.Equal(3L, Skip(after.Expect(100)), "served after 500 cut connections");
                }
                var watch = System.Diagnostics.Stopwatch.StartNew();
                while (server.Stat("sessions") > 0 && watch.ElapsedMilliseconds < 5000)
                    System.Threading.Thread.Sleep(50);
                Assert.Equal(0L, server.Stat("sessions"), "every cut session dropped");
            }
        }

        public static void SilentSessionsAreClosed()
        {
            using (var server = new ServerProcess("--idle-seconds", "1"))
            using (var silent = new RawClient(server.Robot))
            {
                Assert.True(silent.ClosedByServer(), "closed after a second of silence");
                server.WaitForLog("silent for 1 s");
            }
        }
    }
}
