using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // The session exchange spoken in literal bytes: login, redirect, account, rooms, refusals.
    public static class ServerRawClientTests
    {
        // CreateRoomMessage: hasExtra, V2, play mode, V5, the creator's level, ping, minimum
        // level, time, name, quest, comment, [password], V11, the level group.
        public static byte[] Create(string name, int mode, int group, int minLevel, int password = -1)
        {
            return Cat(B(password != -1 ? 1 : 0, 9, mode, 0), I16(12), I16(40), I16(minLevel), I16(600),
                Text16(name), I16(7), Text16("come along"), password != -1 ? I16(password) : new byte[0], B(0, group));
        }

        public static void LogsInFollowsTheRedirectAndPlaysTheLobby()
        {
            using (var server = new ServerProcess())
            {
                int gamePort;
                int account;
                using (var login = new RawClient(server.Login))
                {
                    login.Send(1, Text8("alice"), Text8("b"), Text8("c"));
                    Fields reply = login.Expect(1);
                    Assert.Equal(0, reply.U8(), "result");
                    account = reply.I32();
                    string address = reply.Text8();
                    Assert.True(address.StartsWith("127.0.0.1:"), "redirect to the loopback address: " + address);
                    gamePort = int.Parse(address.Substring(10));
                    Assert.Equal(0, reply.I32(), "V");
                    Assert.Equal(0, reply.I16(), "login mode");
                    Assert.Equal(0, reply.Left, "nothing more");
                    login.Send(1, Text8("alice"), Text8("b"), Text8("c"));
                    Fields again = login.Expect(1);
                    again.U8();
                    Assert.Equal(account, again.I32(), "one account per user for the run");
                }
                using (var alice = new RawClient(gamePort))
                using (var bob = Login(server, "bob"))
                {
                    alice.Send(12, I32(account), Text8("alice"), Text8("platform"), B(0));
                    Fields ok = alice.Expect(12);
                    Assert.Equal(1, ok.U8(), "account accepted");
                    Assert.Equal(account, ok.I32(), "own id is the account");

                    alice.Send(7, B(0), I16(0), B(3), I16(0));
                    Fields empty = alice.Expect(7);
                    Assert.Equal(0, empty.U8(), "no rooms yet");
                    Assert.Equal(0, empty.U8(), "none highlighted: the request's weapon slot is no page");

                    alice.Send(4, Create("Den", 0, 2, 3));
                    Fields created = alice.Expect(4);
                    int room = created.I16();
                    Assert.True(room > 0, "room id");
                    Assert.Equal(0, created.U8(), "B");
                    Assert.Equal("Den", created.Text16(), "room name");

                    bob.Send(10, Text8("dEN"));
                    Fields list = bob.Expect(7);
                    Assert.Equal(1, list.U8(), "one room matches any case");
                    list.U8();
                    Assert.Equal(room, list.I16(), "roomId");
                    Assert.Equal("Den", list.Text16(), "name");
                    Assert.Equal(2, list.U8(), "level group");
                    Assert.Equal(0, list.U8(), "play mode");
                    Assert.Equal(4, list.U8(), "slot count");
                    Assert.Equal(1, list.U8(), "player count");
                    Assert.Equal(0, list.U8(), "not locked");
                    Assert.Equal(600, list.I16(), "time value");
                    Assert.Equal(7, list.I16(), "quest id");
                    Assert.Equal(3, list.I16(), "minimum level");
                    Assert.Equal(40, list.I16(), "host ping");
                    Assert.Equal("come along", list.Text16(), "comment");
                    Assert.Equal(0, list.Left, "no password when not locked");

                    bob.Send(5, I16(room), I16(5), I16(0));
                    Fields joined = bob.Expect(5);
                    Assert.Equal(room, joined.I16(), "joined room");
                    Assert.Equal(0, joined.U8(), "play mode");
                    Assert.Equal(0, joined.U8(), "B");
                    Assert.Equal(600, joined.I16(), "the room's time");
                    Assert.Equal(2, joined.U8(), "own team");
                    Assert.Equal(0, joined.U8(), "E");
                    Assert.Equal(0, joined.I16(), "F");

                    bob.Send(8, I16(room));
                    Fields members = bob.Expect(8);
                    Assert.Equal(room, members.I16(), "members of the room");
                    Assert.Equal(2, members.U8(), "two members");
                    Assert.Equal("alice", members.Text8(), "creator first");
                    members.I16(); members.U8();
                    Assert.Equal("bob", members.Text8(), "joiner");
                    Assert.Equal(5, members.I16(), "joiner's level");

                    bob.Send(19);
                    Assert.Equal(account, alice.Expect(10).I32(), "creator leads (to the creator)");
                    Assert.Equal(account, bob.Expect(10).I32(), "creator leads (to the joiner)");

                    bob.Send(9);
                    bob.Silent(300);
                    alice.Send(9);
                    foreach (var member in new[] { new { C = alice, Team = 1 }, new { C = bob, Team = 2 } })
                    {
                        Fields start = member.C.Expect(9);
                        Assert.Equal(room, start.I16(), "start: room");
                        Assert.Equal(0, start.U8(), "start: play mode");
                        Assert.Equal(member.Team, start.U8(), "start: own team");
                        Assert.Equal(0, start.I16(), "start: D");
                        Assert.Equal(2, start.U8(), "start: level group");
                    }

                    using (var carol = Login(server, "carol"))
                    {
                        carol.Send(4, Create("Vault", 1, 0, 0, 1234));
                        carol.Expect(4);
                        carol.Send(7, B(0), I16(0), B(0), I16(0));
                        Fields both = carol.Expect(7);
                        Assert.Equal(2, both.U8(), "two rooms in creation order");
                        both.U8();
                        Assert.Equal(room, both.I16(), "first created first");
                        both.Text16(); both.U8(); both.U8(); both.U8();
                        Assert.Equal(2, both.U8(), "the started room's members");
                        both.U8(); both.I16(); both.I16(); both.I16(); both.I16(); both.Text16();
                        both.I16();
                        Assert.Equal("Vault", both.Text16(), "second room");
                        both.U8();
                        Assert.Equal(1, both.U8(), "play mode of the create");
                        both.U8(); both.U8();
                        Assert.Equal(1, both.U8(), "locked");
                        both.I16(); both.I16(); both.I16(); both.I16(); both.Text16();
                        Assert.Equal(1234, both.I16(), "password");
                    }
                }
            }
        }

        public static void RefusalsCarryWhatTheClientReads()
        {
            using (var server = new ServerProcess())
            {
                foreach (int result in new[] { 3, 5, 9, 6, 11 })
                {
                    server.Ok("login-result dave " + result);
                    using (var login = new RawClient(server.Login))
                    {
                        login.Send(1, Text8("dave"), Text8("b"), Text8("c"));
                        Fields reply = login.Expect(1);
                        Assert.Equal(result, reply.U8(), "result " + result);
                        if (result == 11)
                        {
                            string address = reply.Text8();
                            Assert.True(address.StartsWith("127.0.0.1:"), "11 carries the address");
                        }
                        Assert.Equal(0, reply.Left, "nothing more after result " + result);
                    }
                }
                server.Ok("login-result dave 0");
                server.Ok("daily dave");
                using (var login = new RawClient(server.Login))
                {
                    login.Send(1, Text8("dave"), Text8("b"), Text8("c"));
                    Fields reply = login.Expect(1);
                    reply.U8(); reply.I32(); reply.Text8(); reply.I32();
                    Assert.Equal(1, reply.I16(), "login mode 1 after daily");
                }
                // A mark of a login text: another text's login leaves it, the first login with the
                // text takes it.
                server.Ok("daily text=join");
                var marked = new[]
                {
                    new { Text = "b", Mode = 0 },
                    new { Text = "join", Mode = 1 },
                    new { Text = "join", Mode = 0 },
                };
                foreach (var c in marked)
                    using (var login = new RawClient(server.Login))
                    {
                        login.Send(1, Text8("dave"), Text8(c.Text), Text8("c"));
                        Fields reply = login.Expect(1);
                        reply.U8(); reply.I32(); reply.Text8(); reply.I32();
                        Assert.Equal(c.Mode, reply.I16(), "a login with the text " + c.Text + " under the mark text=join");
                    }

                server.Ok("refuse-account erin");
                using (var erin = new RawClient(server.Ports["TARNE_GAME_NET_ROBOT"]))
                {
                    erin.Send(12, I32(0), Text8("erin"), Text8("p"), B(0));
                    Fields refused = erin.Expect(12);
                    Assert.Equal(0, refused.U8(), "account refused");
                    Assert.Equal(-1, refused.I32(), "no id");
                }

                var members = Enumerable.Range(0, 4).Select(i => Login(server, "m" + i)).ToList();
                try
                {
                    members[0].Send(4, Create("Full", 0, 0, 10));
                    int room = members[0].Expect(4).I16();
                    var cases = new[]
                    {
                        new { Room = 999, Level = 50, What = "unknown room" },
                        new { Room = room, Level = 9, What = "level below the minimum" },
                    };
                    foreach (var c in cases)
                    {
                        members[1].Send(5, I16(c.Room), I16(c.Level), I16(0));
                        Fields refused = members[1].Expect(5);
                        Assert.Equal(-1, refused.I16(), c.What);
                        Assert.Equal(0, refused.Left, c.What + ": the code only");
                    }
                    for (int i = 1; i < 4; ++i)
                    {
                        members[i].Send(5, I16(room), I16(10), I16(0));
                        Assert.Equal(room, members[i].Expect(5).I16(), "member " + i + " joins");
                    }
                    using (var fifth = Login(server, "m4"))
                    {
                        fifth.Send(5, I16(room), I16(10), I16(0));
                        Assert.Equal(-1, fifth.Expect(5).I16(), "a full room");
                    }
                }
                finally
                {
                    members.ForEach(m => m.Dispose());
                }
            }
        }

        public static void HeartbeatsEchoTheStamp()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                const long stamp = 1767225600123L;
                alice.Send(100, B(0), I64(stamp));
                Fields beat = alice.Expect(100);
                Assert.Equal(0, beat.U8(), "kind");
                int ms = beat.I32();
                Assert.True(ms >= 0 && ms < 60000, "server ms since start: " + ms);
                Assert.Equal(stamp, beat.I64(), "echoed stamp");
                Assert.Equal(0, beat.Left, "13 bytes");

                server.Ok("clock 1000000");
                alice.Send(100, B(7), I64(-5));
                beat = alice.Expect(100);
                Assert.Equal(7, beat.U8(), "kind echoed");
                Assert.True(beat.I32() >= 1000000 + ms, "the clock offset is added");
                Assert.Equal(-5L, beat.I64(), "negative stamp echoed");

                server.Ok("mute alice");
                alice.Send(100, B(0), I64(stamp));
                alice.Silent(400);
            }
        }

        public static void TheWebPortAnswersEachGetAndLogsIt()
        {
            using (var server = new ServerProcess())
            {
                Assert.Equal("ok", server.Command("web-log"), "nothing logged yet");
                foreach (string path in new[] { "/bundles/enemy1.bundle", "/notice?lang=en" })
                    using (var client = new System.Net.Sockets.TcpClient("127.0.0.1", server.Web))
                    {
                        byte[] request = System.Text.Encoding.ASCII.GetBytes("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                        client.GetStream().Write(request, 0, request.Length);
                        client.ReceiveTimeout = 5000;
                        string answer = new System.IO.StreamReader(client.GetStream()).ReadToEnd();
                        Assert.True(answer.StartsWith("HTTP/1.1 200 OK\r\n"), "200 for " + path + ": " + answer);
                    }
                string log = server.Command("web-log");
                Assert.True(log.Contains("GET /bundles/enemy1.bundle HTTP/1.1") && log.Contains("GET /notice?lang=en HTTP/1.1"), "both requests logged: " + log);
            }
        }

        // The advertising service's replies in the layouts the game's reader takes: the status (result
        // 0, ads on, a spare byte) and the three networks, each on with weight 10.
        public static void TheWebPortAnswersTheAdvertisingService()
        {
            using (var server = new ServerProcess())
            {
                Assert.Equal("0 0 1 0", Body(server, "/ads/status?device=d1"), "the status reply");
                string networks = "0 0 3" + " 0 5 102 108 117 114 121 1 10" + " 0 5 115 112 111 110 115 1 10" + " 0 5 99 104 97 114 116 1 10";
                Assert.Equal(networks, Body(server, "/ads/networks?device=d1&kind=2"), "the networks reply");
                Assert.Equal("", Body(server, "/ads/other"), "another path: an empty body");
            }
        }

        // The reply's bytes as decimal numbers, space-separated.
        static string Body(ServerProcess server, string path)
        {
            return string.Join(" ", Web(server, "GET " + path).Select(b => b.ToString()));
        }

        static byte[] Web(ServerProcess server, string head, byte[] body = null)
        {
            using (var client = new System.Net.Sockets.TcpClient("127.0.0.1", server.Web))
            {
                byte[] request = System.Text.Encoding.ASCII.GetBytes(head + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                    (body != null ? "Content-Length: " + body.Length + "\r\n" : "") + "\r\n");
                client.GetStream().Write(request, 0, request.Length);
                if (body != null)
                    client.GetStream().Write(body, 0, body.Length);
                client.ReceiveTimeout = 5000;
                var all = new System.IO.MemoryStream();
                client.GetStream().CopyTo(all);
                byte[] answer = all.ToArray();
                string text = System.Text.Encoding.ASCII.GetString(answer);
                int start = text.IndexOf("\r\n\r\n", StringComparison.Ordinal) + 4;
                Assert.True(text.StartsWith("HTTP/1.1 200 OK\r\n") && start >= 4, "200 for " + head + ": " + text);
                var reply = new byte[answer.Length - start];
                Array.Copy(answer, start, reply, 0, reply.Length);
                return reply;
            }
        }

        public static void TheWebPortAnswersTheGamesServices()
        {
            using (var server = new ServerProcess())
            {
                string ports = System.IO.File.ReadAllText(server.PortsFile), web = "http://127.0.0.1:" + server.Web;
                foreach (string line in new[] { "TARNE_GAME_WEB_STATUSURL=" + web + "/ads/status/", "TARNE_GAME_WEB_STATSURL=" + web + "/stats",
                                                "TARNE_GAME_WEB_APPID=700000001" })
                    Assert.True(ports.Contains(line + "\n"), "the ports file points the game at the services: " + ports);

                Assert.Equal("00-00-00-00", BitConverter.ToString(Web(server, "GET /ads/status/dev1")), "status: reply 0, ads off");
                Assert.Equal("00-00-01-00", BitConverter.ToString(Web(server, "GET /ads/status/on/dev1")), "ads on for the campaign that has them");
                byte[] weights = Web(server, "GET /ads/weights/dev1/networks");
                Assert.Equal("00-00-03-00-05-66-6C-75-72-79-01-3C", BitConverter.ToString(weights, 0, 12), "reply 0, three networks, the first's key, switch and weight");
                Assert.Equal(3 + 3 * 9, weights.Length, "three entries of a 5-byte key");
                Assert.Equal("50", System.Text.Encoding.ASCII.GetString(Web(server, "GET /ads/limit/dev1")), "the reward report's limit");

                const string keys = "key=0123456789abcdef0123456789abcdef&app=700000001";
                Func<string, string> install = path => System.Text.Encoding.UTF8.GetString(Web(server, "GET " + path));
                Assert.True(install("/install/query?" + keys + "&device=dev%201").StartsWith("{\"result\":\"unknown\",\"device\":\"dev 1\""),
                            "an unknown device, its id unescaped");
                Assert.True(install("/install/register?" + keys + "&id=dev%201&device=dev%201").StartsWith("{\"result\":\"registered\""), "registered");
                Assert.True(install("/install/query?" + keys + "&device=dev%201").Contains("\"known\":true"), "known once registered");
                Assert.True(install("/install/query?key=wrong&app=700000001&device=dev%201").StartsWith("{\"result\":\"refused\""), "a wrong key is refused");

                Assert.Equal("00-00-00-01", BitConverter.ToString(Web(server, "POST /stats", new byte[255])), "the first report's id");
                Assert.Equal("00-00-00-02", BitConverter.ToString(Web(server, "POST /stats", new byte[255])), "the next report's id");
                Assert.Equal("ok services installs=1 stats_reports=2", server.Command("services"), "counted");
                Assert.Equal(0, Web(server, "GET /stats").Length, "a GET of the upload's path is no upload");
            }
        }
    }
}
