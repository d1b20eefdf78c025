using System;
using System.Collections.Generic;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // The room's summons: the server's health and shield of each, the hits any member reports, the
    // owner's regenerated shield, and the demo peer that summons and drives one.
    public static class ServerSummonsTests
    {
        // 171 of a kind with parameters 1 and 2, the rest 0.
        static byte[] Spawn(byte index, short first, short second, byte kind = 0)
        {
            return Cat(B(0, index, 1, kind), new byte[12], I16(first), I16(second), new byte[28]);
        }

        static string Report(byte index, int health, int shield)
        {
            return BitConverter.ToString(Cat(B(0, index), I32(health), I32(shield)));
        }

        public static void HitsOnASummonAreAppliedOnceAndReportedToAll()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                // The copies start as the owner's: level x 100 (alice's is 1), the ranged summon's
                // raised by its bonus percent, the trap's its own parameters.
                var kinds = new[]
                {
                    new { Kind = 1, Index = 1, Values = "100 100", What = "the support summon: by level" },
                    new { Kind = 2, Index = 2, Values = "20 10", What = "the trap: its own" },
                    new { Kind = 0, Index = 5, Values = "120 110", What = "the ranged summon: 20 % and 10 % more" },
                };
                foreach (var k in kinds)
                {
                    alice.Send(171, Spawn((byte)k.Index, 20, 10, (byte)k.Kind));
                    Fields spawn = bob.Expect(171);
                    spawn.I32(); spawn.U8(); spawn.U8(); spawn.U8(); spawn.U8();
                    Assert.Equal(k.Values, spawn.I32() + " " + spawn.I32(), k.What);
                }
                var pose = Cat(B(0, 5), I16(10), I16(0), I16(-20), I16(0), I16(900), I16(0));
                alice.Send(184, pose);
                Assert.Equal(BitConverter.ToString(pose), BitConverter.ToString(bob.Expect(184).Bytes), "its pose byte for byte");

                // The shield takes a blow first; what it cannot hold reaches health, and every copy,
                // the owner's and the hitter's, hears the result. Only the owner's 176 counts, and it
                // stops at the shield's maximum.
                var steps = new[]
                {
                    new { From = bob, Op = 173, Value = 50, Health = 120, Shield = 60, What = "the shield holds" },
                    new { From = bob, Op = 173, Value = 100, Health = 80, Shield = 0, What = "and then gives" },
                    new { From = bob, Op = 176, Value = 1000, Health = 80, Shield = 0, What = "" },
                    new { From = alice, Op = 176, Value = 30, Health = 80, Shield = 30, What = "" },
                    new { From = alice, Op = 176, Value = 1000, Health = 80, Shield = 110, What = "" },
                    new { From = alice, Op = 173, Value = -40, Health = 80, Shield = 110, What = "a negative hit is none" },
                    new { From = alice, Op = 173, Value = 500, Health = 0, Shield = 0, What = "never below 0" },
                };
                foreach (var k in steps)
                {
                    k.From.Send(k.Op, Cat(B(0, 5), I32(k.Value)));
                    if (k.Op == 176)
                        continue;
                    foreach (RawClient each in c)
                        Assert.Equal(Report(5, k.Health, k.Shield), BitConverter.ToString(each.Expect(173).Bytes), k.What);
                }
                // Felled, the summon is gone: a further hit, one on an unknown summon and an
                // over-long report are dropped and counted.
                long unknown = server.Stat("unknown");
                alice.Send(173, Cat(B(0, 5), I32(1)));
                alice.Send(173, Cat(B(0, 9), I32(1)));
                alice.Send(173, Cat(B(0, 5), I32(1), B(0)));
                alice.Sync();
                Assert.Equal(unknown + 3, server.Stat("unknown"), "three dropped");

                // Its end (175) is relayed and ends the record; so does its owner's leaving.
                alice.Send(171, Spawn(6, 0, 0));
                bob.Expect(171);
                alice.Send(175, B(0, 6));
                Assert.Equal("00-06", BitConverter.ToString(bob.Expect(175).Bytes), "the end relayed");
                alice.Send(171, Spawn(7, 0, 0));
                bob.Expect(171);
                alice.Dispose();
                Assert.Equal(alice.Account, bob.Expect(113).I32(), "the owner left");
                Assert.Equal(bob.Account, bob.Expect(10).I32(), "bob leads");
                unknown = server.Stat("unknown");
                bob.Send(173, Cat(B(0, 6), I32(1)));
                bob.Send(173, Cat(B(0, 7), I32(1)));
                bob.Sync();
                Assert.Equal(unknown + 2, server.Stat("unknown"), "neither is held any more");
                bob.Silent(200);
                bob.Dispose();
            }
        }

        // With demo-summon on the co-op demo peer summons a ranged summon a second into its walk,
        // in the middle of its square, and drives it: each action once, in the script's order,
        // poses and targets between them, hits it reports, and at last its end.
        // 175's report form (network id, flag) tells of a unit left with the owner's level: it is
        // relayed to no one, and a later entrant's party state holds none of the owner's summons.
        public static void AUnitLeftWithTheLevelIsForgotten()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                alice.Send(171, Spawn(4, 20, 10));
                bob.Expect(171);
                alice.Send(175, I32(0), B(0));
                bob.Silent(200);
                bob.Send(134, B(2, 6));
                Fields party = bob.Expect(134);
                Assert.Equal(BitConverter.ToString(Cat(B(1), I32(alice.Account), B(2, 5, 0, 11, 1, 12, 2, 0, 0, 0, 0), B(0))), BitConverter.ToString(party.Bytes),
                             "alice's summon is gone from the party");
                c.ForEach(x => x.Dispose());
            }
        }

        public static void TheDemosPeerDrivesItsSummon()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-summon on"), "the peers summon");
                Assert.True(server.Command("demo-summon maybe").StartsWith("error: "), "on or off");
                int peer = Rooms.BesideDemoPeer(alice);
                Fields spawn = alice.ExpectAmong(171, 100, f => true);
                Assert.Equal(peer, spawn.I32(), "the peer's");
                Assert.True(spawn.U8() == 0 && spawn.U8() == 0x10 && spawn.U8() == 99 && spawn.U8() == 0, "group 0, the peer's slot, level 99, kind 0");
                Assert.Equal(11880, spawn.I32(), "health: 9900 and 20 %");
                Assert.Equal(10890, spawn.I32(), "shield: 9900 and 10 %");
                // The square begins 5 ahead of alice (heading 0: along z) and 2 to her left; the
                // summon stands in its middle, facing her.
                Assert.True(spawn.I16() == 100 && spawn.I16() == 5 && spawn.I16() == -30 + 50 + 20, "in the square's middle");
                Assert.True(spawn.I16() == 0 && spawn.I16() == 1800, "facing alice");

                var order = new List<string>();
                var reports = new List<string>();
                // 27 s of steps at five a second, each with a pose of the peer's: 400 frames bound it.
                for (int frames = 0; frames < 400 && !order.Contains("end"); ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 172)
                    {
                        Assert.Equal(0x10, f.Bytes[1], "its index");
                        order.Add("action " + f.Bytes[2]);
                    }
                    else if (opcode == 174)
                        order.Add("target " + f.Bytes[2] + "/" + f.Bytes[3]);
                    else if (opcode == 184)
                        order.Add("pose");
                    else if (opcode == 173)
                    {
                        order.Add("report");
                        reports.Add(BitConverter.ToString(f.Bytes));
                    }
                    else if (opcode == 175)
                        order.Add("end");
                }
                Assert.Equal("pose, target 5/0, action 2, action 3, pose, action 1, target 0/0, action 4, action 5, action 6, report, report, report, end",
                    string.Join(", ", order), "the script");
                Assert.Equal(string.Join(" ", Report(0x10, 11880, 10590), Report(0x10, 11470, 0), Report(0x10, 11420, 0)),
                    string.Join(" ", reports), "its hits, the shield first and its regenerated 50 between");
            }
        }
    }
}
