using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    public static class ServerVersusTests
    {
        // team-points seeds the owners a team match's points start with, in its 303 and its scoring.
        public static void TeamPointsSeedTheStartOwners()
        {
            using (var server = new ServerProcess())
            {
                Assert.True(server.Command("team-points 0 3 0 0 0").StartsWith("error: "), "an owner past 2");
                Assert.True(server.Command("team-points 0 2").StartsWith("error: "), "fewer than five");
                server.Ok("team-points 0 2 1 0 0");
                var c = Rooms.Queued(server, 1, "left", "right");
                c[0].Send(303);
                c[1].Send(303);
                int[] owners = { 0, 2, 1, 0, 0 };
                foreach (RawClient client in c)
                {
                    client.Expect(300);
                    Fields init = client.Expect(303);
                    init.I16(); init.I16(); init.I16();
                    Assert.Equal(5, init.U8(), "five points");
                    for (int point = 0; point < 5; ++point)
                    {
                        init.U8();
                        Assert.Equal(owners[point], init.U8(), "owner of point " + point);
                        init.I16(); init.I16();
                    }
                }
                // Both sides hold one point: each second each scores one.
                Fields score = c[0].Expect(302);
                Assert.Equal(1, score.I16(), "side 1 scores for point 2");
                Assert.Equal(1, score.I16(), "side 2 scores for point 1");
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }

        public static void FiveTicksTakeAPointAndTheTargetEndsTheMatch()
        {
            using (var server = new ServerProcess())
            {
                server.Ok("match-target 2");
                var c = Rooms.Queued(server, 1, "red", "blue");
                c[0].Send(8, I16(1));
                Assert.Equal(2, c[0].Expect(8).Bytes[2], "both in one room");
                c[0].Send(303);
                c[0].Silent(200);
                c[1].Send(303);
                foreach (RawClient client in c)
                {
                    Assert.Equal(1, client.Expect(300).U8(), "round 1");
                    Fields init = client.Expect(303);
                    Assert.Equal(5, init.I16(), "total");
                    init.I16(); init.I16();
                    Assert.Equal(5, init.U8(), "five points");
                    for (int point = 0; point < 5; ++point)
                    {
                        Assert.Equal(point, init.U8(), "point key");
                        Assert.Equal(0, init.U8(), "nobody's");
                        init.I16(); init.I16();
                    }
                }
                for (int tick = 0; tick < 4; ++tick)
                    c[0].Send(301, I16(2));
                c[0].Send(100, B(0), I64(1));
                c[0].Expect(100);
                c[0].Send(301, I16(2));
                Fields taken = c[1].Expect(302);
                taken.I16(); taken.I16();
                Assert.Equal(5, taken.U8(), "all points listed");
                for (int point = 0; point < 5; ++point)
                {
                    taken.U8();
                    Assert.Equal(point == 2 ? 1 : 0, taken.U8(), "owner of point " + point + " after 5 ticks");
                    taken.I16();
                }
                // Each second the owner scores one; at 2 the match ends.
                Fields last = null;
                for (int i = 0; i < 10 && (last == null || last.Bytes[1] < 2); ++i)
                    last = c[1].Expect(302);
                Assert.Equal(2, last.I16(), "side 1 reached the target");
                foreach (RawClient client in c)
                {
                    Fields result = client.ExpectPassing(304, 302);
                    Assert.Equal(1, result.U8(), "side 1 won");
                    Assert.Equal(client == c[0] ? 100 : 30, result.I16(), "reward");
                    for (int player = 0; player < 2; ++player)
                    {
                        Fields stats = client.Expect(305);
                        Assert.Equal(c[player].Account, stats.I32(), "stats per player");
                        Assert.Equal(10, stats.Left, "five counters");
                    }
                }
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }

        // In versus (play mode 3) the round opens on a score of 0 to 0 (302); a 110 that takes the
        // last health is a kill of its source: 126, the killer's side scores (302, no points), and
        // at the target the match ends.
        public static void AHitTakenKillsScoresAndEndsAVersusMatch()
        {
            using (var server = new ServerProcess())
            {
                server.Ok("match-target 1");
                var c = Rooms.Queued(server, 0, "a", "b");
                RawClient a = c[0], b = c[1];
                Rooms.Enter(c);
                a.Send(303);
                a.Sync();
                b.Send(303);
                foreach (RawClient client in c)
                {
                    Assert.Equal(1, client.Expect(300).U8(), "round 1");
                    Fields opening = client.Expect(302);
                    Assert.True(opening.I16() == 0 && opening.I16() == 0 && opening.U8() == 0, "the round opens at 0 to 0");
                }
                b.Send(110, B(1), I16(600), I32(a.Account));
                foreach (RawClient client in c)
                {
                    Fields vitals = client.Expect(110);
                    Assert.Equal(b.Account, vitals.I32(), "110 id");
                    Assert.Equal(0, vitals.I32(), "no health left");
                    Fields kill = client.Expect(126);
                    Assert.Equal(a.Account, kill.I32(), "the source killed");
                    kill.I32();
                    Assert.Equal(b.Account, kill.I32(), "victim");
                    Assert.Equal(1, kill.I16(), "the killer's first");
                    kill.I16();
                    Assert.Equal(1, kill.U8(), "the match's first kill is special");
                    Fields score = client.Expect(302);
                    Assert.Equal(1, score.I16(), "side 1, the killer's, scores");
                    Assert.Equal(0, score.I16(), "side 2");
                    Assert.Equal(0, score.U8(), "no points in versus");
                    Fields result = client.Expect(304);
                    Assert.Equal(1, result.U8(), "side 1 won at the target");
                    Assert.Equal(client == a ? 100 : 30, result.I16(), "reward");
                    foreach (var p in new[] { new { Id = a.Account, Kills = 1, Deaths = 0 }, new { Id = b.Account, Kills = 0, Deaths = 1 } })
                    {
                        Fields stats = client.Expect(305);
                        Assert.Equal(p.Id, stats.I32(), "stats per player");
                        Assert.Equal(p.Kills, stats.I16(), "kills");
                        Assert.Equal(p.Deaths, stats.I16(), "deaths");
                    }
                }
                // Over: a further kill neither scores nor ends it again.
                b.Send(125, I16(0));
                a.Expect(125);
                b.Expect(125);
                b.Send(110, B(1), I16(600), I32(a.Account));
                b.Expect(110);
                b.Expect(126);
                b.Silent(300);
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }

        // A felled member's vitals report that crossed its kill (its client sent it before it heard
        // of the fall) does not stand it up: the next hit on it is no second kill. Its respawn
        // (125) does, and the hit after that kills again.
        public static void AFelledMembersVitalsReportIsNoRespawn()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Queued(server, 0, "a", "b");
                RawClient a = c[0], b = c[1];
                Rooms.Enter(c);
                Action<bool, string> hit = (kills, what) =>
                {
                    a.Send(115, I16(500), I32(a.Account), I32(b.Account), B(0, 1, 0, 0, 0, 0));
                    Fields answer = a.Expect(115);
                    answer.I32(); answer.I32(); answer.I32(); answer.I32();
                    Assert.Equal(0, answer.I32(), what + ": no health left");
                    if (!kills)
                    {
                        a.Silent(300);
                        return;
                    }
                    Fields kill = a.Expect(126);
                    Assert.Equal(a.Account, kill.I32(), what + ": the killer");
                    kill.I32();
                    Assert.Equal(b.Account, kill.I32(), what + ": its victim");
                };
                hit(true, "the first hit");
                b.Send(118, B(0), I16(10), I16(500));
                hit(false, "a hit after the report");
                b.Send(125, I16(0));
                a.Expect(125);
                hit(true, "a hit after the respawn");
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }

        public static void AVersusKillIsReported()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Queued(server, 0, "a", "b");
                Rooms.Enter(c);
                c[0].Send(115, I16(500), I32(c[0].Account), I32(c[1].Account), B(0, 1, 0, 0, 0, 0));
                foreach (RawClient client in c)
                {
                    Fields hit = client.Expect(115);
                    Assert.Equal(c[0].Account, hit.I32(), "attacker");
                    Assert.Equal(c[1].Account, hit.I32(), "target");
                    hit.I32(); hit.I32();
                    Assert.Equal(0, hit.I32(), "health left");
                    Assert.True(!hit.Bytes.Skip(20).First().Equals((byte)1), "not silent");
                    Fields kill = client.Expect(126);
                    Assert.Equal(c[0].Account, kill.I32(), "killer");
                    kill.I32();
                    Assert.Equal(c[1].Account, kill.I32(), "victim");
                }
                foreach (RawClient client in c)
                    client.Dispose();
            }
        }
    }
}
