using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // What the lobby's panels ask of the server: chat in a started room, the ranking's own line
    // and its pending reward, a queue with nobody to meet, and a room filled by its host's name.
    public static class ServerLobbyPanelsTests
    {
        static byte[] ChatLine(RawClient from, string name, string text)
        {
            return Cat(I32(from.Account), I32(name.Length + 1), Text8(name), I32(text.Length + 1), Text8(text));
        }

        public static void AChatLineReachesTheWholeRoomAndADemoPeerAnswers()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                c[0].Send(159, ChatLine(c[0], "alice", "hi"));
                foreach (RawClient member in c)
                {
                    Fields line = member.Expect(159);
                    Assert.Equal("alice", line.Text8(), "the sender's name, as it gave it");
                    Assert.Equal("hi", line.Text8(), "the text, to the sender too");
                    Assert.Equal(0, line.Left, "nothing after the text");
                }
                c.ForEach(x => x.Dispose());
            }
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                alice.Send(4, ServerRawClientTests.Create("Room of alice", 0, 1, 0));
                alice.Expect(4);
                alice.Send(9);
                alice.ExpectAmong(9, 50, f => true);
                alice.Send(159, ChatLine(alice, "alice", "hello"));
                Fields answer = alice.ExpectAmong(159, 200, f => f.Text8() != "alice");
                Assert.True(answer.Text8().StartsWith("Peer"), "the room's demo peer answers");
                Assert.Equal(GameServer.DemoChatAnswer, answer.Text8(), "with its line");
            }
        }

        // With demo-invitations the room's demo peer invites after a client's chat line: each type
        // in turn, the next once the last ended; a yes accepts (the room's other scripted members
        // follow at once), a no closes.
        public static void TheDemoPeersInvitationsComeInTurnAndEndByTheClientsAnswers()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                server.Ok("demo-invite on");
                server.Ok("demo-invitations on");
                alice.Send(4, ServerRawClientTests.Create("Room of alice", 0, 1, 0));
                alice.Expect(4);
                alice.Send(9);
                alice.ExpectAmong(9, 50, f => true);
                // The peer steps once it entered the level after her.
                alice.Send(101, Rooms.Entry(500));
                alice.ExpectAmong(132, 100, f => true);
                alice.Send(159, ChatLine(alice, "alice", "hello"));
                var steps = new[]
                {
                    new { Type = 0, Fields = "01", Yes = true },
                    new { Type = 1, Fields = "01-01-00-00", Yes = true },
                    new { Type = 1, Fields = "01-20-00-00", Yes = false },
                    new { Type = 2, Fields = "01-20-00-00", Yes = false },
                    new { Type = 2, Fields = "01-01-00-00", Yes = true },
                    new { Type = 0, Fields = "01", Yes = false },
                    new { Type = 3, Fields = "", Yes = true },
                };
                foreach (var step in steps)
                {
                    Fields invite = alice.ExpectAmong(162, 400, f => f.U8() == 0);
                    invite.U8();
                    Assert.Equal(step.Type, invite.U8(), "the invitation's type");
                    int inviter = invite.I32();
                    Assert.True(inviter != alice.Account, "the peer invites");
                    Assert.Equal(step.Fields, BitConverter.ToString(invite.Bytes.Skip(6).ToArray()), "the type's fields: the room's level 1 or the town 32");
                    alice.Send(163, I32(alice.Account), B(step.Yes ? 1 : 0));
                    Fields end = alice.ExpectAmong(162, 400, f => f.U8() != 0);
                    Assert.Equal(step.Yes ? 1 : 2, end.U8(), step.Yes ? "accepted" : "closed");
                    Assert.Equal(step.Type, end.U8(), "of the same type");
                    end.I32();
                    Assert.Equal(1, end.I32(), "the ids that answered: hers");
                }
            }
        }

        public static void TheOwnEntryCarriesAPendingRewardOnceAndTheListKnowsTheAsker()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                server.Ok("ranking alice 50 Rival 70");
                server.Ok("ranking-reward 30");
                foreach (int reward in new[] { 30, 0 })
                {
                    alice.Send(27, I32(0));
                    Fields own = alice.Expect(27);
                    own.I32(); own.Text16(); own.U8(); own.I32(); own.I32(); own.I32(); own.I32();
                    Assert.Equal(reward, own.I32(), "the pending reward, paid once");
                    Fields top = alice.Expect(23);
                    top.I32(); top.U8();
                    Assert.Equal(0, top.I32(), "Rival first, without a session");
                    Assert.Equal("Rival", top.Text16(), "by name");
                    top.U8(); top.I32(); top.I32(); top.I32(); top.I32(); top.I32();
                    Assert.Equal(alice.Account, top.I32(), "the asker's line has its id");
                    Assert.Equal("alice", top.Text16(), "and its name");
                }
            }
        }

        public static void AQueueWithNobodyToMeetIsRefusedOnceItsWaitsAreSpent()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                server.Ok("queue-waits 1 2");
                server.Ok("queue-nomatch on");
                alice.Send(30, B(0, 0));
                Fields wait = alice.Expect(30);
                Assert.Equal(0, wait.U8(), "first a wait");
                Assert.Equal(2, wait.U8(), "of the seconds set");
                alice.Send(30, B(0, 1));
                Fields refusal = alice.Expect(30);
                Assert.Equal(1, refusal.U8(), "then the refusal");
                server.Ok("queue-nomatch off");
                Assert.True(server.Command("queue-nomatch maybe").StartsWith("error"), "on or off only");
            }
        }

        // The party's queue from its co-op room: refused as a lone player's until party-match names
        // its leader's login text; then the room itself starts as the match, in the asked mode and
        // the versus level, its members on opposite sides; once only.
        public static void APartyMatchStartsTheRoomItselfForTheMarkedClientsQueueOnce()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "lead", "mate");
                server.Ok("party-match someone-else");
                c[0].Send(30, B(0, 0));
                Assert.Equal(1, c[0].Expect(30).U8(), "another client's mark: refused in a room");
                server.Ok("party-match platform");
                c[0].Send(30, B(1));
                var sides = new int[2];
                for (int i = 0; i < 2; ++i)
                {
                    Fields start = c[i].Expect(9);
                    start.I16();
                    Assert.Equal(4, start.U8(), "the team mode asked for");
                    sides[i] = start.U8();
                    start.I16();
                    Assert.Equal(35, start.U8(), "the versus level's group");
                }
                Assert.True(sides[0] != sides[1], "opposite sides: " + sides[0] + " " + sides[1]);
                c[0].Send(30, B(0, 0));
                Assert.Equal(1, c[0].Expect(30).U8(), "used up: the next queue is refused");
                Assert.True(server.Command("party-match").StartsWith("error"), "a mark or off");
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }

        public static void APeerJoinsARoomByItsHostsName()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                string created = server.Command("peer-create Host3");
                Assert.True(created.StartsWith("ok "), "the host's room: " + created);
                int room = int.Parse(created.Substring(3));
                server.Ok("peer-join Host3 Guest1");
                alice.Send(8, I16(room));
                Fields members = alice.Expect(8);
                members.I16();
                Assert.Equal(2, members.U8(), "the host and the guest");
                Assert.True(server.Command("peer-join Nobody Guest2").StartsWith("error"), "no session of that name leads a room");
            }
        }
    }
}
