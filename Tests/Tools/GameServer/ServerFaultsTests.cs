using System;
using System.Diagnostics;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // The faults the control port arms for a client to meet: one-shot login results in order,
    // and a player's game connection dropped some seconds into his started room.
    public static class ServerFaultsTests
    {
        static int LoginResult(ServerProcess server, string user, string text = "b")
        {
            using (var login = new RawClient(server.Login))
            {
                login.Send(1, Text8(user), Text8(text), Text8("c"));
                return login.Expect(1).U8();
            }
        }

        public static void OneShotLoginResultsGoToTheNextLoginsInOrder()
        {
            using (var server = new ServerProcess())
            {
                server.Ok("login-result carol 9");
                server.Ok("login-once * 3");
                server.Ok("login-once marked 11");
                server.Ok("login-once marked 4");
                Assert.Equal(3, LoginResult(server, "anyone"), "the first queued result, whoever logs in");
                Assert.Equal(0, LoginResult(server, "anyone"), "the others only for logins carrying their text");
                Assert.Equal(11, LoginResult(server, "carol", "marked"), "those in order");
                Assert.Equal(4, LoginResult(server, "carol", "marked"), "before the one set by name");
                Assert.Equal(9, LoginResult(server, "carol", "marked"), "then the one by name");
                server.Ok("login-once * 5");
                server.Ok("login-once off");
                Assert.Equal(0, LoginResult(server, "anyone"), "off forgets those not given");
                foreach (string bad in new[] { "login-once", "login-once * 256", "login-once * x", "login-once 3", "login-once * 0 up", "drop-game", "drop-game * 5 melt",
                                               "drop-game * -1", "drop-game 5" })
                    Assert.True(server.Command(bad).StartsWith("error:"), "refused: " + bad);
            }
        }

        static string HandedOver(ServerProcess server, string text)
        {
            using (var login = new RawClient(server.Login))
            {
                login.Send(1, Text8("dan"), Text8(text), Text8("c"));
                Fields reply = login.Expect(1);
                Assert.Equal(0, reply.U8(), "accepted");
                reply.I32();
                return reply.Text8();
            }
        }

        public static void ADownHandOverNamesAGamePortNothingListensOn()
        {
            using (var server = new ServerProcess())
            {
                string own = HandedOver(server, "b");
                server.Ok("login-once marked 0 down");
                Assert.Equal(own, HandedOver(server, "b"), "another text's login keeps the server's own game port");
                string down = HandedOver(server, "marked");
                Assert.True(down != own && down.StartsWith("127.0.0.1:"), "another port: " + down + " beside " + own);
                bool refused = false;
                try
                {
                    new RawClient(int.Parse(down.Substring(down.IndexOf(':') + 1))).Dispose();
                }
                catch (System.Net.Sockets.SocketException)
                {
                    refused = true;
                }
                Assert.True(refused, "nothing listens at " + down);
                Assert.Equal(own, HandedOver(server, "marked"), "once: the next login is handed to the server's own");
            }
        }

        // A room of the player's own, started: he is in a game. His game login carries the text.
        static RawClient Playing(ServerProcess server, string user, string text = "marked")
        {
            int account, port;
            using (var login = new RawClient(server.Login))
            {
                login.Send(1, Text8(user), Text8("b"), Text8("c"));
                Fields reply = login.Expect(1);
                Assert.Equal(0, reply.U8(), "logged in");
                account = reply.I32();
                string address = reply.Text8();
                port = int.Parse(address.Substring(address.IndexOf(':') + 1));
            }
            var player = new RawClient(port);
            player.Send(12, I32(account), Text8(user), Text8(text), B(0));
            Assert.Equal(1, player.Expect(12).U8(), "account accepted");
            player.Send(4, ServerRawClientTests.Create(user + "'s", 0, 0, 1));
            player.Expect(4);
            player.Send(9);
            player.ExpectPassing(9, 5, 10, 8, 113);
            return player;
        }

        public static void ADropClosesOrCorruptsTheStartedPlayersConnectionOnce()
        {
            using (var server = new ServerProcess())
            {
                server.Ok("drop-game marked 1");
                using (RawClient lobbyOnly = Login(server, "idle"))
                using (RawClient other = Playing(server, "other", "platform"))
                using (RawClient player = Playing(server, "dropped"))
                {
                    var waited = Stopwatch.StartNew();
                    Assert.True(player.ClosedByServer() || player.ClosedByServer(), "the started player's connection closed");
                    Assert.True(waited.Elapsed.TotalSeconds >= 0.8, "after its delay: " + waited.Elapsed.TotalSeconds);
                    lobbyOnly.Sync();
                    other.Sync();
                }
                using (RawClient again = Playing(server, "spared"))
                {
                    again.Silent(1500);
                    again.Sync();
                }
                server.Ok("drop-game * 0 bad-frame");
                using (RawClient player = Playing(server, "corrupted"))
                {
                    var header = new byte[4];
                    player.Socket.ReceiveTimeout = 5000;
                    int read = 0;
                    while (read < 4)
                    {
                        int n = player.Socket.Receive(header, read, 4 - read, System.Net.Sockets.SocketFlags.None);
                        Assert.True(n > 0, "the header before any close");
                        read += n;
                    }
                    // Heartbeats may come first; the bad header is the one of length 32767.
                    while ((header[2] << 8 | header[3]) != 0x7FFF)
                    {
                        int length = header[2] << 8 | header[3];
                        var skip = new byte[length];
                        for (int at = 0; at < length;)
                            at += player.Socket.Receive(skip, at, length - at, System.Net.Sockets.SocketFlags.None);
                        for (read = 0; read < 4;)
                            read += player.Socket.Receive(header, read, 4 - read, System.Net.Sockets.SocketFlags.None);
                    }
                    Assert.Equal(0xC8, header[1], "a frame of an in-game opcode");
                }
                server.Ok("drop-game * 0");
                server.Ok("drop-game off");
                using (RawClient spared = Playing(server, "disarmed"))
                {
                    spared.Silent(1000);
                    spared.Sync();
                }
            }
        }
    }
}
