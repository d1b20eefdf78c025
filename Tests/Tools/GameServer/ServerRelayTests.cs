using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    public static class ServerRelayTests
    {
        public static void EntryGivesTheRosterAndTheOthersTheNewcomer()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                // Bob's player record (15) gives his job and body type: its 28-byte head, then the
                // sections. Alice sent none.
                bob.Send(15, new byte[28], B(2, 1), new byte[20]);
                alice.Send(101, Rooms.Entry(500));
                Fields own = alice.Expect(101);
                Assert.Equal(1, own.U8(), "alone in the level so far");
                // Then the server's rate in hundredths and its two notices of no effect.
                Assert.Equal(100, alice.Expect(133).I32(), "the rate, nominal");
                Assert.Equal(BitConverter.ToString(Cat(I32(alice.Account), B(2, 5))), BitConverter.ToString(alice.Expect(117).Bytes), "117: the entrant's unit, city and scene");
                Assert.Equal(0, alice.Expect(123).U8(), "123: the play mode");
                Assert.Equal(alice.Account, bob.Expect(132).I32(), "bob hears alice enter");
                Assert.Equal(BitConverter.ToString(Cat(I32(alice.Account), B(0))), BitConverter.ToString(bob.Expect(189).Bytes), "and the HUD's notice: joined");
                bob.Send(101, Rooms.Entry(700));
                Fields roster = bob.Expect(101);
                Assert.Equal(2, roster.U8(), "a two-player roster");
                foreach (var who in new[] { new { C = alice, Name = "alice", Health = 500, Grade = 1, Job = 0, Body = 0 }, new { C = bob, Name = "bob", Health = 700, Grade = 3, Job = 2, Body = 1 } })
                {
                    Assert.Equal(who.C.Account, roster.I32(), "id of " + who.Name);
                    Assert.Equal(who.Name, roster.Text8(), "name");
                    Assert.Equal(who.Grade, roster.U8(), "grade: the level joined with (a creator's is 1)");
                    Assert.Equal(2, roster.U8(), "city");
                    Assert.Equal(5, roster.U8(), "scene");
                    roster.U8();
                    Assert.Equal(who.Health, roster.I32(), "health");
                    Assert.Equal(who.Health, roster.I32(), "max health");
                    Assert.Equal(80, roster.I32(), "energy");
                    Assert.Equal(80, roster.I32(), "max energy");
                    Assert.Equal(3, roster.I32(), "emblem");
                    // What the others' figure of him shows: a level of 0 reads "Lv.0" there.
                    Assert.Equal(who.Job, roster.U8(), "job");
                    Assert.Equal(who.Body, roster.U8(), "body type");
                    Assert.Equal(who.Grade, roster.I16(), "level");
                    Assert.Equal("11,1,12,2,0,0,0,0", string.Join(",", Enumerable.Range(0, 8).Select(i => roster.U8())), "weapons");
                    roster.U8(); roster.U8(); roster.U8();
                    Assert.Equal(9, roster.U8(), "record byte");
                }
                Assert.Equal(100, roster.U8(), "rate A");
                roster.U8(); roster.U8(); roster.U8(); roster.I16(); roster.I16();
                Assert.Equal(0, roster.Left, "settings end the roster");
                Fields joined = alice.Expect(132);
                Assert.Equal(bob.Account, joined.I32(), "the other hears the newcomer");
                Assert.Equal("bob", joined.Text8(), "newcomer's name");
                alice.Silent(200);
                c.ForEach(x => x.Dispose());
            }
        }

        // A later level start (134) tells only where the member stands: it hears the others'
        // places, loadouts and summons (134), they hear its place and loadout (135), and its own
        // summons, left behind, are forgotten.
        public static void ALaterStartGivesTheEntrantThePartyAndTheOthersItsPlace()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                bob.Send(143, B(3, 2, 7, 1, 0, 0, 0, 0, 1));
                alice.Expect(143);
                byte[] placeAndStats = Enumerable.Range(0, 22).SelectMany(i => I16(i + 1)).ToArray();
                bob.Send(171, Cat(B(0, 0x13, 2, 1), placeAndStats));
                alice.Expect(171);
                alice.Send(171, Cat(B(0, 0x04, 1, 1), placeAndStats));
                bob.Expect(171);

                alice.Send(134, B(2, 6));
                Fields party = alice.Expect(134);
                Assert.Equal(1, party.U8(), "one other");
                Assert.Equal(bob.Account, party.I32(), "bob");
                Assert.Equal("2 5 1", party.U8() + " " + party.U8() + " " + party.U8(), "his city, scene and the slot his loadout put in hand");
                Assert.Equal("3,2,7,1,0,0,0,0", string.Join(",", Enumerable.Range(0, 8).Select(i => party.U8())), "the weapons of his loadout");
                Assert.Equal(1, party.U8(), "his summon");
                Assert.Equal("19 2 1", party.U8() + " " + party.U8() + " " + party.U8(), "its index, level and kind");
                Assert.Equal("300 300", party.I32() + " " + party.I32(), "its health and shield as the server keeps them (his level x 100)");
                Assert.Equal(BitConverter.ToString(placeAndStats), BitConverter.ToString(party.Bytes.Skip(party.Bytes.Length - party.Left).ToArray()),
                             "its place, heading and parameters end the state");
                Assert.Equal(BitConverter.ToString(Cat(I32(alice.Account), B(2, 6, 0, 11, 1, 12, 2, 0, 0, 0, 0))), BitConverter.ToString(bob.Expect(135).Bytes),
                             "bob hears where alice is now and what she carries");

                bob.Send(134, B(2, 6));
                Fields back = bob.Expect(134);
                Assert.Equal(BitConverter.ToString(Cat(B(1), I32(alice.Account), B(2, 6, 0, 11, 1, 12, 2, 0, 0, 0, 0), B(0))), BitConverter.ToString(back.Bytes),
                             "alice's summon stayed in the level she left");
                Assert.Equal(bob.Account, alice.Expect(135).I32(), "alice hears bob's start");

                // A full entry afterwards finds her record moved with her, its name intact.
                bob.Send(101, Rooms.Entry(700));
                Fields roster = bob.Expect(101);
                Assert.Equal(2, roster.U8(), "both");
                Assert.Equal(alice.Account, roster.I32(), "alice first");
                Assert.Equal("alice", roster.Text8(), "her name");
                roster.U8();
                Assert.Equal("2 6", roster.U8() + " " + roster.U8(), "her city and scene now");
                alice.Expect(132);
                alice.Silent(200);
                c.ForEach(x => x.Dispose());
            }
        }

        public static void RelaysInTheIncomingLayouts()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob", "carol");
                RawClient alice = c[0];
                var pose = Cat(I16(-123), I16(40), I16(7), I16(900), I32(123456));
                var cases = new[]
                {
                    new { Op = 102, GotOp = 102, Sent = pose, Got = Cat(I32(alice.Account), pose), Back = false, What = "a pose carries the sender's id" },
                    new { Op = 181, GotOp = 181, Sent = new byte[0], Got = I32(alice.Account), Back = true, What = "an empty kind gets the id alone; a shield's end its owner hears too" },
                    new { Op = 180, GotOp = 180, Sent = I32(40), Got = Cat(I32(alice.Account), I32(40)), Back = true, What = "a shield's start is its owner's grant" },
                    new { Op = 172, GotOp = 172, Sent = B(1, 2, 3, 0, 10, 0, 20, 0, 30), Got = B(1, 2, 3, 0, 10, 0, 20, 0, 30), Back = false, What = "byte for byte" },
                    new { Op = 105, GotOp = 105, Sent = B(4, 5, 2), Got = B(4, 5, 2), Back = false, What = "a 3-byte state" },
                    new { Op = 171, GotOp = 171, Sent = Cat(B(1, 2, 3, 4), Enumerable.Range(0, 22).SelectMany(i => I16(i - 5)).ToArray()),
                          Got = Cat(I32(alice.Account), B(1, 2, 3, 4), I32(100), I32(100), Enumerable.Range(0, 22).SelectMany(i => I16(i - 5)).ToArray()),
                          Back = false, What = "a snapshot with the owner and level x 100 (the creator is level 1)" },
                    new { Op = 189, GotOp = 188, Sent = I16(7), Got = Cat(I32(alice.Account), I16(7)), Back = false, What = "a new level goes as 188 with the sender's id" },
                    new { Op = 197, GotOp = 198, Sent = Cat(B(1), I32(77), B(0, 0x13)), Got = Cat(B(1), I32(77), B(0, 0x13)),
                          Back = false, What = "a summon's target goes as 198, the same fields" },
                };
                foreach (var k in cases)
                {
                    alice.Send(k.Op, k.Sent);
                    foreach (RawClient member in c.Skip(k.Back ? 0 : 1))
                        Assert.Equal(BitConverter.ToString(k.Got), BitConverter.ToString(member.Expect(k.GotOp).Bytes), k.What);
                }
                alice.Silent(200);

                long unknown = server.Stat("unknown"), shortFrames = server.Stat("short");
                alice.Send(250, B(1));
                alice.Send(102, B(1, 2, 3));
                alice.Sync();
                Assert.Equal(unknown + 1, server.Stat("unknown"), "a kind without a rule is counted");
                Assert.Equal(shortFrames + 1, server.Stat("short"), "a short pose is dropped and counted");
                c[2].Silent(200);

                // Leaving: the others hear the HUD's notice, 113 and who leads next.
                alice.Dispose();
                foreach (RawClient other in c.Skip(1))
                {
                    Assert.Equal(BitConverter.ToString(Cat(I32(alice.Account), B(1))), BitConverter.ToString(other.Expect(189).Bytes), "the HUD's notice: left");
                    Assert.Equal(alice.Account, other.Expect(113).I32(), "the leaver");
                    Assert.Equal(c[1].Account, other.Expect(10).I32(), "the next leads");
                }
                c.Skip(1).ToList().ForEach(x => x.Dispose());
            }
        }
    }
}
