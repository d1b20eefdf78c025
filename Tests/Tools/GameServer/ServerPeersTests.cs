using System;
using System.Collections.Generic;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // One raw client and scripted peers driven through the control port.
    public static class ServerPeersTests
    {
        // What a co-op demo peer sends as it walks: its poses (102), its aim (124) and, in its first
        // steps, its standing (188, 129, 122, 186); in a foe's fight also the foe's target (105),
        // actions (106) and the chill its shots put on the knight (182).
        static readonly int[] PeerWalk = { 102, 124, 188, 129, 122, 186 };
        static readonly int[] PeerFoeFight = PeerWalk.Concat(new[] { 105, 106, 182 }).ToArray();

        public static void PeersPlayUnderTheSameRules()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                alice.Send(4, ServerRawClientTests.Create("Den", 0, 1, 0));
                int room = alice.Expect(4).I16();
                Assert.Equal("ok", server.Command("peer-join " + room + " Peer1 4"), "a peer joins");
                Assert.True(server.Command("peer-join 999 Peer2").StartsWith("error: "), "an unknown room refuses a peer");
                Assert.True(server.Command("peer-pose Nobody 1 2 3 4").StartsWith("error: "), "no such peer");
                Assert.True(server.Command("peer-pose Peer1 x 2 3 4").StartsWith("error: "), "not a number");
                Assert.True(server.Command("frobnicate").StartsWith("error: "), "an unknown command");
                alice.Send(9);
                alice.Expect(9);
                alice.Send(101, Rooms.Entry(500));
                Fields roster = alice.Expect(101);
                Assert.Equal(1, roster.U8(), "the peer waits for a player in the level");
                // It enters after alice, where she stands (city 2, scene 5), with a weapon to show.
                Fields joined = alice.Expect(132);
                int peer = joined.I32();
                Assert.Equal("Peer1", joined.Text8(), "the peer entered");
                joined.U8();
                Assert.Equal(2, joined.U8(), "in alice's city");
                Assert.Equal(5, joined.U8(), "and scene");
                joined.U8();
                for (int i = 0; i < 5; ++i)
                    joined.I32();
                joined.U8(); joined.U8(); joined.I16();
                Assert.Equal(3, joined.U8(), "a pistol in its first slot");

                server.Ok("peer-pose Peer1 -12.34 0 5 90");
                Fields pose = alice.Expect(102);
                Assert.Equal(peer, pose.I32(), "the pose carries the peer's id");
                Assert.Equal(-123, pose.I16(), "x in tenths");
                pose.I16();
                Assert.Equal(50, pose.I16(), "z");
                Assert.Equal(900, pose.I16(), "heading");

                server.Ok("peer-engage Peer1 3");
                Fields engaged = alice.Expect(140);
                Assert.Equal(3, engaged.Bytes[1], "the peer engaged group 3");
                alice.Send(139, B(3, 0));
                Fields list = alice.Expect(138);
                list.U8(); list.U8(); list.U8(); list.U8();
                Assert.Equal(2, list.U8(), "the peer answered as the authority");
                Assert.Equal(peer, list.I32(), "the peer is the authority");

                server.Ok("peer-ready Peer1");
                Assert.Equal(peer, alice.Expect(193).I32(), "ready");
                server.Ok("peer-down Peer1");
                Fields vitals = alice.Expect(110);
                Assert.True(vitals.I32() == peer && vitals.I32() == 0, "its health 0 first");
                Assert.Equal(peer, alice.Expect(200).I32(), "downed");
                server.Ok("peer-hit-player Peer1 " + alice.Account + " 10");
                alice.Silent(200);
                server.Ok("send Peer1 50 0102");
                server.Ok("send alice 50 0102");
                Fields sent = alice.Expect(50);
                Assert.Equal("01-02", BitConverter.ToString(sent.Bytes), "send to a client");
                server.Ok("send-raw alice 0032000103");
                Assert.Equal(3, alice.Expect(50).U8(), "send-raw writes bytes as they are");
                server.Ok("peer-leave Peer1");
                Assert.Equal(3, alice.Expect(141).U8(), "the peer left the group it engaged");
                Assert.Equal(3, alice.Expect(183).U8(), "alice, still in its fight, takes the group's enemies again");
                Assert.Equal(peer, alice.Expect(113).I32(), "the peer left");
            }
        }

        public static void PeersCreateLockedRoomsAndQueue()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                Assert.True(server.Command("peer-create Host 1 1234 5").StartsWith("ok "), "a peer's room");
                alice.Send(7, B(0), I16(0), B(0), I16(0));
                Fields list = alice.Expect(7);
                Assert.Equal(1, list.U8(), "listed");
                list.U8(); list.I16(); list.Text16(); list.U8();
                Assert.Equal(1, list.U8(), "play mode");
                list.U8(); list.U8();
                Assert.Equal(1, list.U8(), "locked");
                list.I16(); list.I16();
                Assert.Equal(5, list.I16(), "minimum level");
                list.I16(); list.Text16();
                Assert.Equal(1234, list.I16(), "password");

                server.Ok("queue-waits 2 7");
                alice.Send(30, B(0, 0));
                server.Ok("peer-queue Rival 0");
                for (int wait = 0; wait < 2; ++wait)
                {
                    Fields notice = alice.Expect(30);
                    Assert.Equal(0, notice.U8(), "not matched yet");
                    Assert.Equal(7, notice.U8(), "the seconds shown");
                    alice.Send(30, B(0, (byte)(wait + 1)));
                }
                Fields start = alice.Expect(9);
                start.I16();
                Assert.Equal(3, start.U8(), "versus");
                start.U8();
                start.I16();
                Assert.Equal(35, start.U8(), "in the game's versus level");
                alice.Send(101, Rooms.Entry(500));
                alice.Expect(101);
                Assert.Equal("Rival", alice.Expect(132).Bytes.Skip(5).Take(5).Aggregate("", (t, b) => t + (char)b), "the matched peer entered the level after alice");
                alice.Send(8, I16(start.Bytes[0] << 8 | start.Bytes[1]));
                Fields members = alice.Expect(8);
                members.I16();
                Assert.Equal(2, members.U8(), "matched with the queued peer");

                server.Ok("ranking alice 50 Rival 70");
                alice.Send(27, I32(0));
                Fields own = alice.Expect(27);
                Assert.Equal(alice.Account, own.I32(), "own entry id");
                Assert.Equal("alice", own.Text16(), "own entry name");
                own.U8(); own.I32(); own.I32(); own.I32();
                Assert.Equal(50, own.I32(), "own score");
                Fields top = alice.Expect(23);
                Assert.Equal(2, top.I32(), "ranked players");
                Assert.Equal(2, top.U8(), "top entries");
                top.I32();
                Assert.Equal("Rival", top.Text16(), "highest first");
            }
        }

        // A peer in team play (play mode 4) takes a point with its fifth capture tick.
        public static void APeersCaptureTakesAPoint()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                server.Ok("queue-waits 1 0");
                alice.Send(30, B(1));
                server.Ok("peer-queue Rival 1");
                alice.Expect(30);
                alice.Send(30, B(1));
                Assert.Equal(4, alice.Expect(9).Bytes[2], "team play");
                alice.Send(101, Rooms.Entry(500));
                alice.Expect(101);
                alice.Expect(132);
                alice.Send(303);
                alice.Expect(300);
                alice.Expect(303);
                for (int tick = 0; tick < 5; ++tick)
                    server.Ok("peer-capture Rival 3");
                // The fifth tick's scores are queued before its "ok"; before them only the scores of
                // the match's seconds so far.
                Fields taken = alice.ExpectAmong(302, 50, f => f.Bytes[4] == 5 && f.Bytes[5 + 3 * 4 + 1] != 0);
                taken.I16(); taken.I16(); taken.U8();
                for (int point = 0; point < 5; ++point)
                {
                    Assert.Equal(point, taken.U8(), "point key");
                    Assert.Equal(point == 3 ? 2 : 0, taken.U8(), "point 3 is the peer's side's (2)");
                    taken.I16();
                }
                Assert.True(server.Command("peer-capture Rival x").StartsWith("error: "), "not a number");
            }
        }

        // In the demo a peer matched with a client hits it now and then (versus and team play) and
        // in team play takes a point. The peer's poses, one each step, are the clock: in team play it
        // hits on its 25th step, in versus on the 100th of the running round (the first 75 spared, or
        // the control's demo-grace), and takes a point with its fifth capture tick (one each 5 steps)
        // of the running match, however long the steps take on a loaded machine.
        public static void TheDemosPeersHitAndCapture()
        {
            // The play mode, the versus grace the control gives in seconds (0: the default's 15 s), and
            // the step of the running round of the first versus hit: the first of each beat of 25 past
            // the grace.
            var cases = new[] { new { mode = 0, grace = 0, first = 99 }, new { mode = 1, grace = 0, first = 0 }, new { mode = 0, grace = 5, first = 49 } };
            foreach (var c in cases)
                using (var server = new ServerProcess("--demo"))
                using (var alice = Login(server, "alice"))
                {
                    int mode = c.mode;
                    if (c.grace > 0)
                        server.Ok("demo-grace " + c.grace);
                    Assert.True(server.Command("demo-grace soon").StartsWith("error: "), "the grace is a number of seconds");
                    server.Ok("queue-waits 0 0");
                    alice.Send(30, mode == 0 ? B(0, 0) : B(1));
                    Fields start = alice.ExpectAmong(9, 20, f => true);
                    Assert.Equal(3 + mode, start.Bytes[2], "play mode");
                    alice.Send(101, Rooms.Entry(500));
                    alice.Expect(101);
                    int peer = alice.Expect(132).I32();
                    int poses = 0;
                    int posesRunning = -1;
                    Fields hit = null;
                    bool entered = true, taken = mode == 0;
                    alice.Send(303);
                    while (hit == null || !entered || !taken)
                    {
                        int opcode;
                        Fields f = alice.Next(out opcode);
                        if (opcode == 102)
                        {
                            ++poses;
                            if (posesRunning >= 0)
                                ++posesRunning;
                        }
                        else if (opcode == 132)
                            entered = true;
                        else if (opcode == 300)
                            posesRunning = 0;
                        else if (opcode == 115 && hit == null)
                            hit = f;
                        else if (opcode == 302 && f.Bytes.Skip(5).Where((b, i) => i % 4 == 1).Any(owner => owner == 2))
                            taken = true;
                        Assert.True(hit != null || (mode == 0 ? posesRunning <= c.first + 1 : poses <= 25),
                                    mode == 0 ? "versus: the peer hits by step " + (c.first + 1) + " of the round" : "team: the peer hits by its 25th step");
                        if (mode == 0 && hit != null)
                            Assert.True(posesRunning >= c.first, "versus: not before step " + (c.first + 1) + " of the round: " + posesRunning);
                        Assert.True(taken || posesRunning <= 30, "mode 1: the peer takes a point by its fifth tick of the match");
                    }
                    Assert.Equal(peer, hit.I32(), "mode " + mode + ": the peer hits");
                    Assert.Equal(alice.Account, hit.I32(), "mode " + mode + ": the client");
                    if (mode != 0 || c.grace > 0)
                        continue;
                    // Back at her spawn point (125) she is spared the peer's next beat: its next hit
                    // comes two beats (of 25 steps) on, not one.
                    alice.Send(125, I16(0));
                    int steps = 0;
                    for (int opcode = 0; opcode != 115; )
                        if (alice.Next(out opcode) != null && opcode == 102)
                            ++steps;
                    Assert.True(steps >= 45, "versus: the beat after her return held: " + steps + " steps");
                }
        }

        // A versus match queued at once beside the demo peer, the client in its level and the round
        // asked for; returns the peer's id.
        static int InDemoVersusRound(ServerProcess server, RawClient alice)
        {
            server.Ok("queue-waits 0 0");
            alice.Send(30, B(0, 0));
            alice.ExpectAmong(9, 20, f => true);
            alice.Send(101, Rooms.Entry(500));
            alice.Expect(101);
            int peer = alice.Expect(132).I32();
            alice.Send(303);
            return peer;
        }

        // Holding its ground (demo-hold), a versus demo peer sends its poses from its square's first
        // corner (the origin: the client sent no pose); without it the square's walk moves it on.
        public static void AVersusPeerHoldingItsGroundStandsAtItsSquaresFirstCorner()
        {
            foreach (bool hold in new[] { true, false })
                using (var server = new ServerProcess("--demo"))
                using (var alice = Login(server, "alice"))
                {
                    if (hold)
                        server.Ok("demo-hold on");
                    Assert.True(server.Command("demo-hold maybe").StartsWith("error: "), "on or off");
                    int peer = InDemoVersusRound(server, alice);
                    var places = new HashSet<string>();
                    for (int poses = 0; poses < 12; )
                    {
                        int opcode;
                        Fields f = alice.Next(out opcode);
                        if (opcode != 102 || f.I32() != peer)
                            continue;
                        ++poses;
                        places.Add(f.I16() + " " + f.I16() + " " + f.I16());
                    }
                    if (hold)
                        Assert.Equal("0 0 0", string.Join(", ", places), "twelve steps in one place");
                    else
                        Assert.True(places.Count > 1, "walking: " + string.Join(", ", places));
                }
        }

        // In a demo versus match the peer answers a client's summon that turns on it (171, then 197
        // naming the peer) with a summon of its own half way between the two, which the client hears
        // as the peer's (171), and turns it on the client (198).
        public static void TheVersusPeerPlacesItsSummonInTheWayOfAClients()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                int peer = InDemoVersusRound(server, alice);
                // A summon at (10, 0, 0), its angles and sixteen parameters 0.
                alice.Send(171, B(0, 0, 10, 0), I16(100), I16(0), I16(0), Enumerable.Range(0, 19).SelectMany(i => I16(0)).ToArray());
                alice.Send(197, Cat(B(1), I32(peer), B(0, 0)));
                Fields placed = alice.ExpectAmong(171, 200, f => f.I32() == peer);
                Assert.Equal(peer, placed.I32(), "the peer's summon");
                Assert.Equal("0 16 1 0", placed.U8() + " " + placed.U8() + " " + placed.U8() + " " + placed.U8(), "group 0, slot 1's first index, level 1, the ranged kind");
                placed.I32();
                placed.I32();
                float x = placed.I16() / 10f, y = placed.I16() / 10f, z = placed.I16() / 10f;
                // The peer walks its square of side 4 from the origin: half way lies within 5 to 7 along x.
                Assert.True(x >= 5f && x <= 7f && y == 0f && z >= 0f && z <= 2f, "half way to the client's summon: " + x + " " + y + " " + z);
                // Then turns it on her: a player target (198) of her id, its own group and slot.
                Assert.Equal(BitConverter.ToString(Cat(B(1), I32(alice.Account), B(0, 16))), BitConverter.ToString(alice.Expect(198).Bytes), "its summon's target");
            }
        }

        // In a demo versus match the peer answers a client's mender (171 of kind 1) as a player
        // would: its own trap and mender beside it (171 of kinds 2 and 1 under its slot's next
        // indices), then two seconds on one blow that fells the client's, which every copy hears
        // as its report at health 0 (173).
        public static void TheVersusPeerAnswersAClientsMenderAndFellsIt()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                int peer = InDemoVersusRound(server, alice);
                alice.Send(171, B(0, 3, 1, 1), I16(20), I16(0), I16(0), Enumerable.Range(0, 19).SelectMany(i => I16(0)).ToArray());
                var placed = new List<string>();
                for (int i = 0; i < 2; ++i)
                {
                    Fields f = alice.ExpectAmong(171, 200, g => g.I32() == peer);
                    f.I32();
                    placed.Add(f.U8() + " " + f.U8() + " " + f.U8() + " " + f.U8());
                }
                Assert.Equal("0 18 99 2, 0 17 99 1", string.Join(", ", placed), "its trap, then its mender, under 0x12 and 0x11, at the peer's level");
                Fields felled = alice.ExpectAmong(173, 200, f => f.Bytes[1] == 3);
                Assert.Equal("00-03-00-00-00-00-00-00-00-00", BitConverter.ToString(felled.Bytes), "the client's mender at health and shield 0");
            }
        }

        // A client's trap (171 of kind 2, its health and shield its first two parameters) gets no
        // trap or mender of the peer's in answer, but the same blow two seconds on: 173 at 0.
        public static void TheVersusPeerFellsAClientsTrap()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                InDemoVersusRound(server, alice);
                alice.Send(171, B(0, 4, 1, 2), I16(20), I16(0), I16(0), I16(0), I16(0), I16(0), I16(50), I16(30),
                           Enumerable.Range(0, 14).SelectMany(i => I16(0)).ToArray());
                int placed = 0;
                Fields felled = null;
                for (int passed = 0; felled == null && passed <= 200; ++passed)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 171)
                        ++placed;
                    else if (opcode == 173 && f.Bytes[1] == 4)
                        felled = f;
                }
                Assert.True(felled != null, "the client's trap felled");
                Assert.Equal("00-04-00-00-00-00-00-00-00-00", BitConverter.ToString(felled.Bytes), "the client's trap at health and shield 0");
                Assert.Equal(0, placed, "no summon of the peer's in answer to a trap");
            }
        }

        // A co-op room made, the demo's peer joined, the client in the demo's first level (scene
        // key 33) and the peer beside it: the peer's id.
        static int EnterTheFirstLevelBesideThePeer(RawClient alice)
        {
            alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
            alice.Expect(4);
            // The co-op peer that joins asks who leads first.
            alice.Expect(10);
            alice.Send(9);
            alice.Expect(9);
            alice.Send(101, Cat(B(1, 33), I32(500), I32(80), I32(3), B(11, 1, 12, 2, 0, 0, 0, 0), B(9)));
            alice.Expect(101);
            return alice.Expect(132).I32();
        }

        // A quest list (152, 153) of the player that names the quest: the done list keeps it.
        static bool Lists(Fields f, int player, short quest)
        {
            var copy = new Fields(f.Bytes);
            if (copy.I32() != player)
                return false;
            int n = copy.U8();
            for (int i = 0; i < n; ++i)
                if (copy.I16() == quest)
                    return true;
            return false;
        }

        // In the demo's first level (scene key 33) the peer joins the kinds' fights (groups 4 to 6)
        // as it enters, so that a client engaging later is told the peer first, as the one who
        // decides; then the peer acts for each group's enemy in the client's own layout of 106, and
        // not before a client follows it.
        public static void TheDemosPeerDecidesForTheKindsOfTheFirstLevel()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                int peer = EnterTheFirstLevelBesideThePeer(alice);
                int[] groups = { 4, 5, 6 };
                foreach (int group in groups)
                {
                    Fields engaged = alice.ExpectPassing(140, PeerWalk);
                    Assert.Equal(0, engaged.U8(), "a group's fight");
                    Assert.Equal(group, engaged.U8(), "the kinds' group " + group);
                    Assert.Equal(peer, engaged.I32(), "the peer engaged as it entered");
                }
                for (int poses = 0; poses < 10;)
                {
                    int opcode;
                    alice.Next(out opcode);
                    Assert.True(opcode != 106, "no action while no client follows the peer");
                    if (opcode == 102)
                        ++poses;
                }
                var table = new System.Collections.Generic.List<byte[]> { B(1, 33, groups.Length) };
                foreach (int group in groups)
                    table.Add(Cat(B(group, 1, 0), I32(0), B(2, 1, 0), I32(900), I32(0)));
                alice.Send(136, table.ToArray());
                foreach (int group in groups)
                    alice.Send(139, B(group, 0));
                // The diver's circle (24), alert (6), wind-up (25), walk to a ground point (22), walk
                // (23) and way home (3) on the raised floor, the shooter's shot (38), the dasher's
                // opening (48), wander (5) and dash (42).
                var expected = new System.Collections.Generic.Dictionary<int, byte[]>
                {
                    { 24, Cat(B(24, 5, 0), I16(0), I16(220), I16(15), I16(-200), I16(190), I16(15), I16(-170)) },
                    { 6, Cat(B(6, 5, 0), I16(0), I16(190), I16(15), I16(-170)) },
                    { 25, Cat(B(25, 5, 0), I16(0), I16(190), I16(15), I16(-170)) },
                    { 22, Cat(B(22, 5, 0), I16(0), I16(220), I16(15), I16(-200), I16(240), I16(17), I16(-220)) },
                    { 23, Cat(B(23, 5, 0), I16(0), I16(220), I16(15), I16(-200), I16(190), I16(15), I16(-170)) },
                    { 3, Cat(B(3, 5, 0), I16(0), I16(190), I16(15), I16(-170), I16(220), I16(15), I16(-200)) },
                    { 38, Cat(B(38, 6, 0), I16(0), I16(140), I16(0), I16(-270)) },
                    { 48, Cat(B(48, 4, 0), I16(0), I16(120), I16(0), I16(-260)) },
                    { 5, Cat(B(5, 4, 0), I16(0), I16(120), I16(0), I16(-260), I16(120), I16(0), I16(-250)) },
                    { 42, Cat(B(42, 4, 0), I16(0), I16(120), I16(0), I16(-260), I16(90), I16(0), I16(-260)) },
                };
                int states = 0;
                var seen = new System.Collections.Generic.HashSet<int>();
                // A round of the script is 30 steps, each with a pose: two rounds bound the wait.
                for (int frames = 0; frames < 200 && (states < groups.Length || seen.Count < expected.Count); ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 138)
                    {
                        Assert.Equal(0, f.U8(), "a group's state");
                        Assert.Equal(groups[states], f.U8(), "in the order asked");
                        Assert.Equal(1, f.U8(), "states only");
                        Assert.Equal(1, f.U8(), "its one enemy");
                        f.U8();
                        Assert.Equal(900, f.I32(), "of the host's table");
                        f.I32(); f.I16(); f.I32(); f.I16();
                        Assert.Equal(2, f.U8(), "two engaged");
                        Assert.Equal(peer, f.I32(), "the peer first: it decides");
                        Assert.Equal(alice.Account, f.I32(), "alice follows");
                        ++states;
                    }
                    else if (opcode == 106)
                    {
                        Assert.True(states == groups.Length, "actions once alice follows");
                        byte[] bytes;
                        Assert.True(expected.TryGetValue(f.Bytes[0], out bytes), "an action of the script: " + f.Bytes[0]);
                        Assert.Equal(BitConverter.ToString(bytes), BitConverter.ToString(f.Bytes), "code " + f.Bytes[0] + " byte for byte");
                        seen.Add(f.Bytes[0]);
                    }
                }
                Assert.Equal(expected.Count, seen.Count, "every action of the script within two rounds");
                // Hit by alice, the dasher is left to her chasing: its chase (4), then the peer leaves
                // its fight, and the peer's actions for it end; the others' go on.
                alice.Send(108, B(4, 0), I32(40), B(0, 0, 0, 0, 0));
                alice.ExpectPassing(108, PeerWalk.Concat(new[] { 106 }).ToArray());
                Fields chase = alice.ExpectPassing(106, PeerWalk);
                Assert.Equal(BitConverter.ToString(Cat(B(4, 4, 0), I16(0), I16(120), I16(0), I16(-260))), BitConverter.ToString(chase.Bytes),
                             "the dasher's chase");
                Fields left = alice.ExpectPassing(141, PeerWalk);
                Assert.Equal(4, left.U8(), "the dasher's group");
                Assert.Equal(peer, left.I32(), "the peer left it");
                bool others = false;
                for (int frames = 0; frames < 200 && !others; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    Assert.True(opcode != 106 || f.Bytes[1] != 4, "no action of the dasher once left to alice");
                    others |= opcode == 106;
                }
                Assert.True(others, "the diver's and the shooter's actions go on");
            }
        }

        // With demo-foes on the peer that joins is in the first level's other fights too (groups 1
        // and 7 to 14, after the kinds'); a group a client then follows it in gets the peer named
        // as its target (105), then the kind's own actions in the client's layout of 106: the
        // knight's attack A from its home, the drone's side step with its destination, and no
        // action of a group the client is not in. Hit by the client, the ranged zone's drone is left
        // to it (141), the knight not.
        public static void WithDemoFoesThePeerDecidesForTheFirstLevelsOtherFoes()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-foes on"), "the peers join the other fights");
                Assert.True(server.Command("demo-foes maybe").StartsWith("error: "), "on or off");
                int peer = EnterTheFirstLevelBesideThePeer(alice);
                int[] groups = { 4, 5, 6, 1, 7, 8, 9, 10, 11, 12, 13, 14 };
                foreach (int group in groups)
                {
                    Fields engaged = alice.ExpectPassing(140, PeerWalk);
                    Assert.Equal(0, engaged.U8(), "a group's fight");
                    Assert.Equal(group, engaged.U8(), "group " + group);
                    Assert.Equal(peer, engaged.I32(), "the peer engaged as it entered");
                }
                int[] followed = { 12, 14 };
                alice.Send(136, B(1, 33, followed.Length), Cat(B(12, 1, 0), I32(0), B(2, 1, 0), I32(90), I32(30)),
                           Cat(B(14, 1, 0), I32(0), B(2, 1, 0), I32(260), I32(60)));
                foreach (int group in followed)
                    alice.Send(139, B(group, 0));
                var expected = new System.Collections.Generic.Dictionary<int, byte[]>
                {
                    { 49, Cat(B(49, 14, 0), I16(0), I16(240), I16(0), I16(270)) },
                    { 60, Cat(B(60, 12, 0), I16(0), I16(170), I16(50), I16(-140), I16(200), I16(50), I16(-130)) },
                };
                var targeted = new System.Collections.Generic.HashSet<int>();
                var seen = new System.Collections.Generic.HashSet<int>();
                // A round is 40 steps with a pose each: two bound the wait.
                for (int frames = 0; frames < 300 && seen.Count < expected.Count; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 105)
                    {
                        Assert.Equal(BitConverter.ToString(Cat(B(f.Bytes[0], 0, 1), I32(peer))), BitConverter.ToString(f.Bytes), "the peer its own target");
                        targeted.Add(f.Bytes[0]);
                    }
                    else if (opcode == 106)
                    {
                        Assert.True(Array.IndexOf(followed, (int)f.Bytes[1]) >= 0, "only the followed groups act: " + f.Bytes[1]);
                        Assert.True(targeted.Contains(f.Bytes[1]), "the target named before the actions");
                        byte[] bytes;
                        if (expected.TryGetValue(f.Bytes[0], out bytes) && !seen.Contains(f.Bytes[0]))
                        {
                            Assert.Equal(BitConverter.ToString(bytes), BitConverter.ToString(f.Bytes), "code " + f.Bytes[0] + " byte for byte");
                            seen.Add(f.Bytes[0]);
                        }
                    }
                }
                Assert.Equal(expected.Count, seen.Count, "the knight's attack and the drone's side step within two rounds");
                // Hit by alice, the drone is left to her: the peer leaves its fight; the knight stays the peer's.
                alice.Send(108, B(12, 0), I32(40), B(0, 0, 0, 0, 0));
                alice.ExpectPassing(108, PeerFoeFight);
                Fields left = alice.ExpectPassing(141, PeerFoeFight);
                Assert.Equal(12, left.U8(), "the drone's group");
                Assert.Equal(peer, left.I32(), "the peer left it");
                alice.Send(108, B(14, 0), I32(40), B(0, 0, 0, 0, 0));
                for (int frames = 0; frames < 60; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    Assert.True(opcode != 141, "the knight's fight stays the peer's");
                    Assert.True(opcode != 106 || f.Bytes[1] != 12, "no action of the drone once left to alice");
                }
            }
        }

        // Alice starts her room, sends her pose and enters its level (health 500); the demo peer
        // that joined her room enters after her. Its id.
        static int StartBesideTheDemoPeer(RawClient alice)
        {
            alice.Send(9);
            alice.Expect(9);
            alice.Send(102, I16(100), I16(5), I16(-30), I16(0), I32(0));
            alice.Send(101, Rooms.Entry(500));
            alice.Expect(101);
            return alice.Expect(132).I32();
        }

        // With demo-chain on, the co-op demo peer goes along with the chain the room is told
        // (160): it takes the quests alice holds that it lacks (152, its whole list), tells its
        // progress on the taken one (154, the room's copy of its list; 190, the counter) and
        // follows the chain (160); a chain told again with nothing left to take only its
        // progress and the chain.
        public static void WithDemoChainThePeerGoesAlongWithTheRoomsChain()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                int peer = CoopRoomBesideTheDemoPeer(server, alice, "demo-chain on");
                // Past its own share on its first step: its quest, its chain, the quests it did.
                alice.ExpectPassing(153, PeerWalk.Concat(new[] { 193, 152, 160 }).ToArray());
                int[] between = PeerWalk.Concat(new[] { 170 }).ToArray();
                alice.Send(152, I32(alice.Account), B(1), I16(5));
                alice.Send(160, I16(5));
                Fields taken = alice.ExpectPassing(152, between);
                Assert.True(taken.I32() == peer && taken.U8() == 2 && taken.I16() == 4 && taken.I16() == 5 && taken.Left == 0, "its quest and alice's 5");
                Fields progress = alice.ExpectPassing(154, between);
                Assert.True(progress.I32() == peer && progress.I16() == 2 && progress.I16() == 4, "its whole list");
                progress.U8();
                Assert.True(progress.I16() == 5 && progress.U8() == 1, "5 under way");
                Fields counter = alice.ExpectPassing(190, between);
                Assert.True(counter.I32() == peer && counter.I16() == 5 && counter.U8() == 1, "and its counter");
                Assert.Equal(5, alice.ExpectPassing(160, between).I16(), "the chain followed");
                alice.Send(160, I16(5));
                int[] counted = between.Concat(new[] { 190 }).ToArray();
                Assert.Equal(peer, alice.ExpectPassing(154, between).I32(), "told again: its progress");
                Assert.Equal(5, alice.ExpectPassing(160, counted).I16(), "and the chain, no quest taken");
            }
        }

        // With a demo switch of the control on, alice makes a co-op room, which the demo peer
        // joins, and starts it beside the peer; its id.
        static int CoopRoomBesideTheDemoPeer(ServerProcess server, RawClient alice, string command)
        {
            Assert.Equal("ok", server.Command(command), command);
            alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
            alice.Expect(4);
            alice.Expect(10);
            return StartBesideTheDemoPeer(alice);
        }

        public static void TheDemosPeersFollowAClient()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-guest on"), "the peers arrive as guests");
                alice.Send(7, B(0), I16(0), B(0), I16(0));
                Fields list = alice.Expect(7);
                Assert.Equal(2, list.U8(), "two peer rooms at start");
                list.U8();
                list.I16(); list.Text16(); list.U8(); list.U8(); list.U8(); list.U8();
                Assert.Equal(0, list.U8(), "the first open");
                list.I16(); list.I16(); list.I16(); list.I16(); list.Text16();
                list.I16(); list.Text16(); list.U8(); list.U8(); list.U8(); list.U8();
                Assert.Equal(1, list.U8(), "the second locked");
                list.I16(); list.I16(); list.I16(); list.I16(); list.Text16();
                Assert.Equal(1234, list.I16(), "with 1234");

                alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
                int room = alice.Expect(4).I16();
                Assert.Equal(alice.Account, alice.Expect(10).I32(), "the peer joined and asked who leads: alice");
                alice.Send(8, I16(room));
                Fields members = alice.Expect(8);
                members.I16();
                Assert.Equal(2, members.U8(), "a peer joined the client's room");
                members.Text8(); members.I16(); members.U8();
                string peerName = members.Text8();
                Assert.True(peerName.StartsWith("Peer"), "the peer's name: " + peerName);

                int peer = StartBesideTheDemoPeer(alice);
                // In the level it tells the room it is ready.
                Assert.Equal(peer, alice.Expect(193).I32(), "the peer is ready");
                // The peer walks five times a second once it entered, its square beginning 5 ahead
                // of alice's pose (heading 0: along z) and 2 to her left.
                Fields pose = alice.Expect(102);
                Assert.Equal(peer, pose.I32(), "the peer walks");
                Assert.Equal(80, pose.I16(), "left of alice");
                Assert.Equal(5, pose.I16(), "at her height");
                Assert.Equal(20, pose.I16(), "ahead of her");
                Fields aim = alice.Expect(124);
                Assert.Equal(peer, aim.I32(), "the peer reports its aim");
                Assert.Equal(20, aim.I16(), "upwards as it sets off");
                // In co-op it shares its quests under way (a guest's: the explore group's relic quest,
                // the second of chain 3, the hub keeper's tally and the fellowship milestone) and its
                // chain and, lacking the group's states, has alice, the leader, lay them out for the room.
                Fields shared = alice.ExpectPassing(152, 102);
                Assert.True(shared.I32() == peer && shared.U8() == 4 && shared.I16() == 2 && shared.I16() == 4 && shared.I16() == 1 && shared.I16() == 9,
                            "the quests shared with the room");
                Assert.Equal(3, alice.ExpectPassing(160, 102).I16(), "and its chain");
                Fields did = alice.ExpectPassing(153, 102);
                Assert.True(did.I32() == peer && did.U8() == 1 && did.I16() == 3 && did.Left == 0, "and the quest it did");
                Assert.Equal(1, alice.ExpectPassing(168, 102).U8(), "alice asked to lay out group 1");
                alice.Send(165, B(1, 1, 0), I16(880), B(2));
                // Her states (191), the peer's emptied spot (178) and its new looks on its third
                // step (170), in whichever order they come.
                string states = null, taken = null, looks = null;
                while (states == null || taken == null || looks == null)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 191)
                        states = BitConverter.ToString(f.Bytes);
                    else if (opcode == 166)
                        Assert.True(states != null && f.U8() == 1, "the group laid out after its states");
                    else if (opcode == 178)
                        taken = BitConverter.ToString(f.Bytes);
                    else if (opcode == 170)
                    {
                        Assert.Equal(peer, f.I32(), "the peer's looks, its id first");
                        looks = BitConverter.ToString(f.Bytes.Skip(4).ToArray());
                    }
                    else
                        Assert.Equal(102, opcode, "only poses between");
                }
                Assert.Equal("01-01-00-03-70-02", states, "her states reach the room");
                Assert.Equal("01-01-00-02-02", taken, "the peer empties the group's second spot");
                Assert.Equal("01-02-00", looks, "the first two accessories, the third none");
                alice.Send(139, B(4, 0));
                Fields engaged = alice.ExpectPassing(138, PeerWalk);
                engaged.U8(); engaged.U8(); engaged.U8(); engaged.U8();
                Assert.Equal(1, engaged.U8(), "the client engaged first");
                Assert.Equal(4, alice.ExpectPassing(139, PeerWalk).U8(), "the authority is asked for the group's state");
                Fields followed = alice.ExpectPassing(140, PeerWalk);
                Assert.Equal(4, followed.Bytes[1], "the peer engaged the same group");
                Assert.Equal(peer, followed.Bytes.Skip(2).Take(4).Aggregate(0, (v, b) => v << 8 | b), "the peer is named");

                // The quest list asked for holds the quests under way and the one the peer did.
                alice.Send(151);
                Fields held = alice.ExpectPassing(151, PeerWalk);
                Assert.True(held.I32() == peer && held.I16() == 4 && held.I16() == 2, "the peer's quests under way: the relic quest");
                held.U8();
                Assert.Equal(4, held.I16(), "the second of chain 3");
                held.U8();
                Assert.Equal(1, held.I16(), "the hub keeper's tally");
                held.U8();
                Assert.Equal(9, held.I16(), "and the fellowship milestone");
                held.U8();
                Assert.True(held.I16() == 1 && held.I16() == 3, "and the one it did, the first of chain 3");
            }
        }
        // With demo-errands naming a client's login text, the demo peer that follows that client
        // shares the scout's errands, the milestone and the relic quest instead of its own quest;
        // off, it shares its own again. While on, the errands host keeps a room a search by its
        // name finds, twice on: one room; off, it goes.
        public static void TheDemosPeerSharesTheErrandsWithTheMarkedClient()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.True(server.Command("demo-errands").StartsWith("error: "), "the mark is needed");
                Assert.Equal("ok", server.Command("demo-errands platform"), "alice's game login text");
                Assert.Equal("ok", server.Command("demo-errands platform"), "set again");
                Assert.Equal("Scout1's room", string.Join(" ", Searched(alice, "scout")), "the errands host's room, once");
                alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
                alice.Expect(4);
                alice.Expect(10);
                StartBesideTheDemoPeer(alice);
                Fields shared = alice.ExpectPassing(152, PeerWalk.Concat(new[] { 193 }).ToArray());
                shared.I32();
                var ids = new List<int>();
                for (int n = shared.U8(); n > 0; --n)
                    ids.Add(shared.I16());
                Assert.Equal("5 6 7 8 9 2", string.Join(" ", ids), "the errands shared with the room");
                Assert.Equal("ok", server.Command("demo-errands off"), "the errands off");
                Assert.Equal(0, Searched(alice, "scout").Count, "the errands host's room gone");
            }
        }

        // The names of the rooms a search (10) lists, passing over the game's frames before it.
        static List<string> Searched(RawClient client, string text)
        {
            client.Send(10, Text8(text));
            Fields list = client.ExpectAmong(7, 256, f => true);
            var names = new List<string>();
            int n = list.U8();
            list.U8();
            for (int i = 0; i < n; ++i)
            {
                list.I16();
                names.Add(list.Text16());
                list.U8(); list.U8(); list.U8(); list.U8();
                bool locked = list.U8() == 1;
                list.I16(); list.I16(); list.I16(); list.I16(); list.Text16();
                if (locked)
                    list.I16();
            }
            return names;
        }

        // With demo-rescue on a co-op demo peer fells the client from beside it, rescues it (156, then state 2
        // to all), goes down itself once the client stood up again (157), and answers the client's
        // finished rescue of it as a downed client does: the room hears it revived, and it takes its
        // pistol in hand; down again and left there, it dies and comes back.
        // With demo-arms on the co-op demo peer takes each kind of weapon in hand in turn (143: the
        // kind at level 1 in its first slot, the others empty, the first selected) and holds its
        // attack (103's first flag) for one of its steps, from its walk's second second on, round
        // and round.
        // A client starting the co-op level again: the demo peer follows it in (134 of its own,
        // which the client hears as 135), and with demo-leave leaves the room 3 s later.
        public static void TheDemosPeerFollowsALaterStartAndLeaves()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                int peer = CoopRoomBesideTheDemoPeer(server, alice, "demo-leave on");
                alice.Send(134, B(2, 5));
                Fields party = alice.ExpectAmong(134, 50, f => true);
                Assert.Equal(1, party.U8(), "the peer in the party");
                Assert.Equal(peer, party.I32(), "its id");
                Assert.Equal("2 5 0 3 1", string.Join(" ", Enumerable.Range(0, 5).Select(i => party.U8())), "where it stands, its slot and its pistol");
                Fields followed = alice.ExpectAmong(135, 50, f => f.I32() == peer);
                followed.I32();
                Assert.Equal("2 5", followed.U8() + " " + followed.U8(), "it follows her into her level");
                // Fifteen steps at five a second: 600 frames bound them.
                Assert.Equal(peer, alice.ExpectAmong(113, 600, f => true).I32(), "then it leaves the room");
                Assert.Equal("ok", server.Command("demo-leave off"), "off again");
            }
        }

        public static void TheDemosPeerFiresEachKindOfWeaponInTurn()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-arms on"), "the peers fire");
                Assert.True(server.Command("demo-arms maybe").StartsWith("error: "), "on or off");
                int peer = Rooms.BesideDemoPeer(alice);
                var order = new List<string>();
                int poses = 0, firstHold = -1;
                // 6 s of steps at five a second, each with a pose of the peer's: 600 frames bound it.
                for (int frames = 0; frames < 600 && order.Count < 8 * 3 + 2; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 102 && f.I32() == peer)
                        ++poses;
                    else if (opcode == 143)
                    {
                        Assert.Equal(peer, f.I32(), "the peer's loadout");
                        int kind = f.U8(), level = f.U8(), rest = 0;
                        for (int i = 0; i < 6; ++i)
                            rest += f.U8();
                        Assert.True(level == 1 && rest == 0 && f.U8() == 0 && f.Left == 0, "one kind at level 1 in the first slot, selected");
                        if (firstHold < 0)
                            firstHold = poses;
                        order.Add("hold " + kind);
                    }
                    else if (opcode == 114)
                    {
                        int kind = f.U8();
                        int x = f.I16(), y = f.I16(), z = f.I16(), dx = f.I16(), dy = f.I16(), dz = f.I16();
                        Assert.True(y > 0 && dy == 0 && dx * dx + dz * dz >= 99 && dx * dx + dz * dz <= 101 && f.U8() == 0 && f.Left == 0,
                                    "a level launch of unit length from above the peer's feet, no element: " + x + " " + y + " " + z + " " + dx + " " + dz);
                        order.Add("launch " + kind);
                    }
                    else if (opcode == 103)
                    {
                        Assert.Equal(peer, f.I32(), "the peer's flags");
                        bool attack = f.U8() == 1;
                        Assert.True(f.U8() == 0 && f.Left == 0, "the second flag clear");
                        order.Add(attack ? "fire" : "let go");
                    }
                }
                Assert.Equal(6, firstHold, "the first kind in hand with its sixth step");
                Assert.Equal("hold 3, fire, let go, hold 5, fire, let go, hold 7, fire, launch 7, let go, hold 20, fire, let go, hold 11, fire, let go, "
                             + "hold 16, fire, let go, hold 13, fire, let go, hold 12, fire, let go, hold 3", string.Join(", ", order),
                             "each kind in turn, then again; the rocket flies as a launch of its own");
                Assert.Equal("ok", server.Command("demo-arms off"), "off again");
            }
        }

        // With demo-drop on, a co-op demo peer's 25th step (5 s at five a second) closes the
        // connections of the room's clients, as a network would drop them.
        public static void TheDemosDropClosesTheClientsConnection()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-drop on"), "the drop armed");
                Assert.True(server.Command("demo-drop maybe").StartsWith("error: "), "on or off");
                int peer = Rooms.BesideDemoPeer(alice);
                int poses = 0;
                bool closed = false;
                for (int frames = 0; frames < 2000 && !closed; ++frames)
                {
                    int opcode;
                    Fields f;
                    try
                    {
                        f = alice.Next(out opcode);
                    }
                    catch (System.IO.IOException)
                    {
                        closed = true;
                        break;
                    }
                    if (opcode == 102 && f.I32() == peer)
                        ++poses;
                }
                Assert.True(closed || alice.ClosedByServer(), "the connection closed");
                Assert.True(poses >= 20 && poses <= 26, "after the peer's steps: " + poses);
                Assert.True(server.WaitForLog("demo drop:").Contains("closed"), "the drop logged");
                Assert.Equal("ok", server.Command("demo-drop off"), "off again");
            }
        }

        // In its first steps in a co-op level the demo peer tells its standing as a player's game
        // does: its level (189, which the others hear as 188), its grade (129), its six combat
        // attributes (122) and the effect of the heal it casts on itself (186).
        // Its standing, then its company, one kind a step: its shot's effect, its emblem won, the
        // pop-up for it, its quest's progress with the quest's counter, the quests it did, the
        // energy its mender costs, its emblem lost and its mender's heal on her, which she hears as her own heal (177) before
        // her health as the server keeps it (176).
        public static void TheDemosPeerTellsItsStanding()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
                alice.Expect(4);
                alice.Expect(10);
                int peer = StartBesideTheDemoPeer(alice);
                var told = new List<string>();
                int[] kinds = { 188, 129, 122, 186, 116, 180, 199, 154, 190, 155, 187, 181, 177, 176 };
                // Its fifteenth step comes 3 s in, with a pose at each: 600 frames bound it.
                for (int frames = 0; frames < 600 && told.Count < kinds.Length; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (Array.IndexOf(kinds, opcode) < 0)
                        continue;
                    // A shot's effect (116) is relayed byte for byte: it names no one.
                    if (opcode != 116)
                        Assert.Equal(opcode == 177 || opcode == 176 ? alice.Account : peer, f.I32(), "whose, opcode " + opcode);
                    switch (opcode)
                    {
                        case 188: told.Add("level " + f.I16()); break;
                        case 129: told.Add("grade " + f.U8()); break;
                        case 122: told.Add("attributes " + string.Join(" ", Enumerable.Range(0, 6).Select(i => f.I32()))); break;
                        case 186: told.Add("effect " + f.U8()); break;
                        case 116:
                            {
                                int kind = f.U8(), dy = Enumerable.Range(0, 6).Select(i => f.I16()).ToArray()[4];
                                told.Add("shot " + kind + (dy == 0 ? ", level" : ", not level"));
                                break;
                            }
                        case 180: told.Add("emblem " + f.I32()); break;
                        case 199: told.Add("pop-up"); break;
                        case 154: told.Add("quests " + string.Join(" ", Enumerable.Range(0, f.I16()).Select(i => f.I16() + ":" + f.U8()))); break;
                        case 190: told.Add("counter " + f.I16() + ":" + f.U8()); break;
                        case 155: told.Add("done " + string.Join(" ", Enumerable.Range(0, f.I16()).Select(i => f.I16()))); break;
                        case 187: told.Add("energy " + f.I32() + "/" + f.I32()); break;
                        case 181: told.Add("emblem lost"); break;
                        case 177: told.Add("healed " + f.I16()); break;
                        case 176: told.Add("health " + f.I32() + "/" + f.I32()); break;
                    }
                    Assert.Equal(0, f.Left, "nothing after, opcode " + opcode);
                }
                Assert.Equal("level 99, grade 9, attributes 11 12 13 14 15 16, effect 0, shot 1, level, emblem 1, pop-up, quests 4:1, counter 4:1, done 1 3, energy 70/100, "
                             + "emblem lost, healed 20, health 500/500", string.Join(", ", told), "in step order");
            }
        }

        public static void TheDemosPeerRescuesAndIsRescued()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-rescue on"), "the rescue script on");
                Assert.True(server.Command("demo-rescue maybe").StartsWith("error:"), "on or off only");
                alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
                alice.Expect(4);
                alice.Expect(10);
                int peer = StartBesideTheDemoPeer(alice);
                // Five seconds of its walk in it steps beside her and fells her there: its last
                // pose before the blow 1.2 m to her left (she stands at 10, -3 facing +z), then her
                // vitals at 0, then her going down.
                float peerX = 0f, peerZ = 0f;
                Fields felled = null;
                for (int frames = 0; frames < 200 && felled == null; ++frames)
                {
                    int opcode;
                    Fields f = alice.Next(out opcode);
                    if (opcode == 102 && f.I32() == peer)
                    {
                        peerX = f.I16() / 10f;
                        f.I16();
                        peerZ = f.I16() / 10f;
                    }
                    else if (opcode == 110 && f.I32() == alice.Account)
                        felled = f;
                }
                Assert.True(felled != null, "she is felled");
                Assert.True(Math.Abs(peerX - 8.8f) < 0.05f && Math.Abs(peerZ + 3f) < 0.05f, "the blow comes from beside her, not " + peerX + ", " + peerZ);
                felled.I32();
                Assert.Equal(0, felled.I32(), "her health taken");
                alice.ExpectAmong(200, 5, f => f.I32() == alice.Account);
                Fields started = alice.ExpectAmong(156, 20, f => true);
                Assert.True(started.I32() == peer && started.I32() == alice.Account && started.U8() == 0, "the peer rescues her");
                Fields done = alice.ExpectAmong(156, 40, f => true);
                Assert.True(done.I32() == peer && done.I32() == alice.Account && done.U8() == 2, "her rescue completed");
                alice.Send(157, I16(50));
                Fields back = alice.ExpectAmong(157, 20, f => f.I32() == alice.Account);
                back.I32();
                Assert.Equal(250, back.I32(), "half her health back");
                // Then the peer goes down before her, and her rescue of it revives it.
                alice.ExpectAmong(200, 60, f => f.I32() == peer);
                alice.Send(156, I32(alice.Account), I32(peer), B(0));
                Fields mine = alice.ExpectAmong(156, 20, f => true);
                Assert.True(mine.I32() == alice.Account && mine.I32() == peer && mine.U8() == 0, "she hears her own rescue start");
                alice.ExpectAmong(156, 40, f => f.I32() == alice.Account && f.I32() == peer && f.U8() == 2);
                Fields revived = alice.ExpectAmong(157, 20, f => true);
                Assert.Equal(peer, revived.I32(), "the peer asks to stand up: the room hears it revived");
                Assert.Equal(500, revived.I32(), "with half its health");
                Fields drawn = alice.ExpectAmong(111, 20, f => true);
                Assert.True(drawn.I32() == peer && drawn.U8() == 0, "up again, its first slot in hand");
                // Down once more and left there: its window runs out (15 s), it dies, and after
                // its defeat's delay it comes back at the first checkpoint.
                alice.ExpectAmong(200, 20, f => f.I32() == peer);
                alice.Silent(11000);
                alice.ExpectAmong(158, 20, f => f.I32() == peer);
                Fields returned = alice.ExpectAmong(125, 20, f => true);
                Assert.True(returned.I32() == peer && returned.I16() == 0, "back at checkpoint 0");
            }
        }

        // With demo-onlooker on a co-op room gets two demo peers; the first goes down ahead of the
        // client and the second rescues it: the client hears a rescue in which it is neither side.
        public static void TheDemosSecondPeerRescuesTheFirstBeforeTheClient()
        {
            using (var server = new ServerProcess("--demo"))
            using (var alice = Login(server, "alice"))
            {
                Assert.Equal("ok", server.Command("demo-onlooker on"), "the pair's script on");
                alice.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
                int room = alice.Expect(4).I16();
                alice.ExpectAmong(10, 20, f => true);
                alice.Send(8, I16(room));
                Fields members = alice.ExpectAmong(8, 20, f => true);
                members.I16();
                Assert.Equal(3, members.U8(), "two peers joined her room");
                alice.Send(9);
                alice.ExpectAmong(9, 20, f => true);
                alice.Send(102, I16(100), I16(5), I16(-30), I16(0), I32(0));
                alice.Send(101, Rooms.Entry(500));
                int fallen = alice.ExpectAmong(132, 20, f => true).I32();
                int rescuer = alice.ExpectAmong(132, 20, f => true).I32();
                Assert.True(fallen != rescuer, "two peers in the level");
                alice.ExpectAmong(200, 300, f => f.I32() == fallen);
                Fields started = alice.ExpectAmong(156, 40, f => true);
                Assert.True(started.I32() == rescuer && started.I32() == fallen && started.U8() == 0, "the second kneels by the first");
                Fields done = alice.ExpectAmong(156, 40, f => true);
                Assert.True(done.I32() == rescuer && done.I32() == fallen && done.U8() == 2, "its rescue completed");
                Assert.Equal(fallen, alice.ExpectAmong(157, 20, f => true).I32(), "the first stands again");
                Assert.True(server.Command("demo-onlooker maybe").StartsWith("error:"), "on or off only");
            }
        }
    }
}
