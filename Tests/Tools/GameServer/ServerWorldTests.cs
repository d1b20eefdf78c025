using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    public static class ServerWorldTests
    {
        public static void OneTakerPerDropAndReadyToAll()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                var drop = Cat(I16(10), I16(0), I16(-20), I16(1), I16(2), I16(3), I16(77));
                c[1].Send(119, drop);
                int number = 0;
                foreach (RawClient client in c)
                {
                    Fields spawned = client.Expect(119);
                    number = spawned.I16();
                    Assert.Equal(BitConverter.ToString(drop), BitConverter.ToString(spawned.Bytes.Skip(2).ToArray()), "the drop's fields after its number");
                }
                Assert.True(number > 0, "a drop number");
                c[0].Send(120, I16(number));
                Assert.Equal(number, c[1].Expect(120).I16(), "first taking, to the other");
                c[1].Send(120, I16(number));
                Assert.Equal(number, c[0].Expect(120).I16(), "first taking, to the taker");
                Assert.Equal(77, c[0].Expect(169).I16(), "the first taker gets the drop's item");
                foreach (RawClient client in c)
                    Assert.Equal(number, client.Expect(120).I16(), "second taking, to all");
                c[1].Silent(200);

                c[1].Send(193);
                foreach (RawClient client in c)
                    Assert.Equal(c[1].Account, client.Expect(193).I32(), "ready to the room");
                c[0].Send(169, I16(77));
                Assert.Equal(77, c[0].Expect(169).I16(), "a picked quest item granted to its taker");
                c[0].Send(185, I16(31));
                foreach (RawClient client in c)
                    Assert.Equal(31, client.Expect(185).I16(), "chest opened to the room");
                c.ForEach(x => x.Dispose());
            }
        }

        // A roster's question (138) is answered as a group's query: the first to ask is the
        // authority and learns the states of the host's table.
        public static void ARostersQuestionIsAnsweredAsAGroupQuery()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0];
                Rooms.Enter(c);
                alice.Send(138, B(30, 0));
                Fields answer = alice.Expect(138);
                Assert.True(answer.U8() == 0 && answer.U8() == 30 && answer.U8() == 1 && answer.U8() == 0, "the group's states, none yet");
                Assert.True(answer.U8() == 1 && answer.I32() == alice.Account, "she is its authority");
                c.ForEach(x => x.Dispose());
            }
        }

        public static void TheFirstEngagedIsTheAuthority()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);

                alice.Send(139, B(6, 0));
                Fields first = alice.Expect(138);
                Assert.Equal(0, first.U8(), "not single");
                Assert.Equal(6, first.U8(), "group");
                Assert.Equal(1, first.U8(), "only the states of the host's table");
                Assert.Equal(0, first.U8(), "which has none of the group");
                Assert.Equal(1, first.U8(), "one engaged");
                Assert.Equal(alice.Account, first.I32(), "the first engaged");
                Fields added = bob.Expect(140);
                Assert.Equal(0, added.U8(), "140 single");
                Assert.Equal(6, added.U8(), "140 group");
                Assert.Equal(alice.Account, added.I32(), "140 names who engaged");

                bob.Send(139, B(6, 0));
                Fields asked = alice.Expect(139);
                Assert.Equal(6, asked.U8(), "the authority is asked for the group's state");
                Assert.Equal(bob.Account, alice.Expect(140).Bytes.Skip(2).Take(4).Aggregate(0, (v, b) => v << 8 | b), "140 to the others");
                bob.Silent(200);
                alice.Send(137, B(6, 0, 0, 0));
                alice.Sync();
                Fields list = bob.Expect(138);
                list.U8(); list.U8(); list.U8(); list.U8();
                Assert.Equal(2, list.U8(), "two engaged");
                Assert.Equal(alice.Account, list.I32(), "the authority first");
                Assert.Equal(bob.Account, list.I32(), "then the newcomer");

                alice.Send(141, B(6));
                Fields left = bob.Expect(141);
                Assert.Equal(6, left.U8(), "141 group");
                Assert.Equal(alice.Account, left.I32(), "141 names who left");
                c.ForEach(x => x.Dispose());
            }
        }

        // The fellowship milestone (quest 9): the member who took it and fells a foe of the room's
        // table is told its quest event (142), once. A felling by a member without it, a hit that
        // leaves the foe standing and a later felling tell nothing.
        public static void AFoeFelledBesideThePartyMeetsTheFellowshipMilestoneOnce()
        {
            WithOneEnemy(100, 0, (alice, bob, c) =>
            {
                bob.Send(108, B(6, 2), I32(100), B(0, 0, 0, 0, 0));
                alice.Expect(108);
                bob.Expect(108);
                bob.Silent(300);

                alice.Send(152, I32(alice.Account), B(1), I16(9));
                bob.Expect(152);
                Rooms.OneEnemy(alice, 100, 0);
                alice.Send(108, B(6, 2), I32(40), B(0, 0, 0, 0, 0));
                alice.Expect(108);
                bob.Expect(108);
                alice.Send(108, B(6, 2), I32(60), B(0, 0, 0, 0, 0));
                alice.Expect(108);
                bob.Expect(108);
                Assert.Equal(3, alice.Expect(142).I32(), "the milestone's quest-event entry");

                Rooms.OneEnemy(alice, 100, 0);
                alice.Send(108, B(6, 2), I32(100), B(0, 0, 0, 0, 0));
                alice.Expect(108);
                alice.Silent(300);
            });
        }

        // Alice and Bob in a started co-op room, the host's table holding one enemy (group 6, slot 2).
        static void WithOneEnemy(int health, int shield, Action<RawClient, RawClient, System.Collections.Generic.List<RawClient>> play)
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                Rooms.Enter(c);
                Rooms.OneEnemy(c[0], health, shield);
                play(c[0], c[1], c);
                c.ForEach(x => x.Dispose());
            }
        }

        // The authority's 137 becomes the joiner's 138: its records with the server's health and
        // shield, in the asker's form; an enemy the host's table lacks is left out, and a one-enemy
        // query about one starts it anew (137).
        public static void TheAuthoritysRecordsBecomeTheJoinersState()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                // Slot 2 of group 6 with health 100, shield 30; a hit of 20 leaves shield 10.
                Rooms.OneEnemy(alice, 100, 30);
                bob.Send(108, B(6, 2), I32(20), B(0, 0, 0, 0, 0));
                alice.Expect(108);
                bob.Expect(108);
                alice.Send(139, B(6, 0));
                alice.Expect(138);
                bob.Expect(140);

                // Record: slot, config, type, level, flag, spawn x, y, z in tenths.
                byte[] two = Cat(B(2), I32(4001), B(7, 12, 1), I16(-123), I16(0), I16(56));
                byte[] three = Cat(B(3), I32(4002), B(8, 13, 0), I16(1), I16(2), I16(3));
                var cases = new[]
                {
                    new { Query = B(6, 0), State = Cat(B(6, 0, 2, 0), two, three), Single = false },
                    new { Query = B(6, 1, 2), State = Cat(B(6, 1, 2), two), Single = true },
                };
                foreach (var q in cases)
                {
                    bob.Send(139, q.Query);
                    Assert.Equal(BitConverter.ToString(q.Query), BitConverter.ToString(alice.Expect(139).Bytes), "the authority is asked in the asker's form");
                    alice.Expect(140);
                    alice.Send(137, q.State);
                    Fields state = bob.Expect(138);
                    Assert.Equal(q.Single ? 1 : 0, state.U8(), "single");
                    Assert.Equal(6, state.U8(), "group");
                    if (q.Single)
                        Assert.Equal(2, state.U8(), "slot key");
                    Assert.Equal(0, state.U8(), "not state only");
                    if (!q.Single)
                    {
                        Assert.Equal(1, state.U8(), "slot 3 is not in the host's table");
                        Assert.Equal(2, state.U8(), "record slot");
                    }
                    Assert.Equal(100, state.I32(), "health from the server");
                    Assert.Equal(10, state.I32(), "shield after the hit");
                    Assert.Equal(100, state.I16(), "ratio");
                    if (!q.Single)
                    {
                        Assert.Equal(7, state.U8(), "type");
                        Assert.Equal(4001, state.I32(), "config");
                    }
                    Assert.Equal(12, state.U8(), "level");
                    Assert.Equal(1, state.U8(), "flag");
                    Assert.Equal(-123, state.I16(), "spawn x");
                    Assert.Equal(0, state.I16(), "spawn y");
                    Assert.Equal(56, state.I16(), "spawn z");
                    Assert.Equal(2, state.U8(), "two engaged");
                    Assert.Equal(alice.Account, state.I32(), "the authority first");
                    Assert.Equal(bob.Account, state.I32(), "then the asker");
                    Assert.Equal(0, state.Left, "nothing after the ids");
                }

                // The authority's own one-enemy query goes to itself: no empty form exists.
                alice.Send(139, B(6, 1, 2));
                Assert.Equal("06-01-02", BitConverter.ToString(alice.Expect(139).Bytes), "asked back");
                alice.Send(137, Cat(B(6, 1, 2), two));
                Assert.Equal(100, alice.Expect(138).Bytes.Skip(4).Take(4).Aggregate(0, (v, b) => v << 8 | b), "its own 138");

                // One the table lacks (a wave's new enemy) starts anew as its asker placed it.
                alice.Send(139, B(6, 1, 9));
                Assert.Equal("06-01-09", BitConverter.ToString(alice.Expect(139).Bytes), "asked back");
                alice.Send(137, Cat(B(6, 1, 9), B(9), I32(4003), B(7, 12, 0), I16(0), I16(0), I16(0)));
                Assert.Equal("06-01-09", BitConverter.ToString(alice.Expect(137).Bytes), "the enemy starts anew: 137 in its single form");
                c.ForEach(x => x.Dispose());
            }
        }

        public static void HitsTakeTheShieldThenHealth()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                Rooms.OneEnemy(alice, 100, 30);
                var hits = new[] { new { Damage = 20, Health = 100, Shield = 10 }, new { Damage = 25, Health = 85, Shield = 0 }, new { Damage = 500, Health = 0, Shield = 0 } };
                foreach (var h in hits)
                {
                    bob.Send(108, B(6, 2), I32(h.Damage), B(0, 0, 0, 0, 0));
                    foreach (RawClient client in c)
                    {
                        Fields hit = client.Expect(108);
                        Assert.Equal(6, hit.U8(), "group");
                        Assert.Equal(2, hit.U8(), "slot");
                        Assert.Equal(h.Damage, hit.I32(), "damage");
                        Assert.Equal(h.Health, hit.I32(), "health after " + h.Damage);
                        Assert.Equal(h.Shield, hit.I32(), "shield after " + h.Damage);
                    }
                }
                // A hit on the sender itself: 110 to all, and at 0 health 200 in co-op.
                bob.Send(110, B(0), I16(499));
                foreach (RawClient client in c)
                {
                    Fields vitals = client.Expect(110);
                    Assert.Equal(bob.Account, vitals.I32(), "110 id");
                    Assert.Equal(1, vitals.I32(), "110 health");
                }
                bob.Send(110, B(0), I16(5));
                foreach (RawClient client in c)
                {
                    Assert.Equal(0, Skip4(client.Expect(110)), "at 0 health");
                    Assert.Equal(bob.Account, client.Expect(200).I32(), "downed in co-op");
                }
                c.ForEach(x => x.Dispose());
            }
        }

        // A foe back home whole (187) is whole in the server's record too, so the next hit's answer
        // starts from the table's health and shield; only the group's deciding client is heard.
        public static void AFoeHomeAgainIsWholeForTheNextHit()
        {
            WithOneEnemy(100, 30, (alice, bob, c) =>
            {
                alice.Send(139, B(6, 0));
                alice.Expect(138);
                bob.Expect(140);
                System.Action<RawClient, int, int, int> hit = (dealer, damage, health, shield) =>
                {
                    dealer.Send(108, B(6, 2), I32(damage), B(0, 0, 0, 0, 0));
                    foreach (RawClient client in c)
                    {
                        Fields answer = client.Expect(108);
                        answer.U8(); answer.U8(); answer.I32();
                        Assert.Equal(health, answer.I32(), "health after " + damage);
                        Assert.Equal(shield, answer.I32(), "shield after " + damage);
                    }
                };
                hit(bob, 50, 80, 0);
                bob.Send(187, B(6, 2));
                bob.Sync();
                hit(bob, 10, 70, 0);
                alice.Send(187, B(6, 2));
                alice.Send(187, B(6, 9));
                alice.Sync();
                hit(bob, 10, 100, 20);
            });
        }

        // 118 and 161 reach the others as 176 and 187, bounded by the maxima of the entry (101):
        // health 500, energy 80.
        public static void HealthAndEnergyChangesReachTheOthers()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                var cases = new[]
                {
                    new { Sent = 118, Current = 300, Got = 176, Value = 300, Max = 500 },
                    new { Sent = 118, Current = 900, Got = 176, Value = 500, Max = 500 },
                    new { Sent = 118, Current = -5, Got = 176, Value = 0, Max = 500 },
                    new { Sent = 161, Current = 50, Got = 187, Value = 50, Max = 80 },
                    new { Sent = 161, Current = 200, Got = 187, Value = 80, Max = 80 },
                    new { Sent = 161, Current = -1, Got = 187, Value = 0, Max = 80 },
                };
                foreach (var v in cases)
                {
                    string what = v.Sent + " with " + v.Current + ": ";
                    bob.Send(v.Sent, B(0), I16(10), I16(v.Current));
                    Fields got = alice.Expect(v.Got);
                    Assert.Equal(bob.Account, got.I32(), what + "id");
                    Assert.Equal(v.Value, got.I32(), what + "value");
                    Assert.Equal(v.Max, got.I32(), what + "maximum");
                }
                bob.Silent(200);
                c.ForEach(x => x.Dispose());
            }
        }

        static int Skip4(Fields f)
        {
            f.I32();
            return f.I32();
        }

        // The lobby's account step: the player record (15) is kept and answered with the Mithril
        // the control granted, once; the quest list (24) is what the room hears of the player until
        // his level's lists replace it. An oversized record or a list whose counts pass its bytes
        // is refused, and the session goes on.
        public static void ThePlayerRecordAndTheQuestListOfTheLobby()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                server.Ok("currency 30");
                alice.Send(15, new byte[300]);
                alice.Send(15, new byte[52]);
                Assert.Equal(30, alice.Expect(14).I32(), "the grant answers the record");
                server.Ok("currency 20 bob");
                alice.Send(15, new byte[52]);
                bob.Send(15, new byte[52]);
                Assert.Equal(20, bob.Expect(14).I32(), "a marked grant answers its user's record alone");
                alice.Send(24, I16(200), I16(31), B(2));
                alice.Send(24, I16(2), I16(31), B(2), I16(32), B(1), I16(1), I16(30));
                alice.Send(24, I16(1), I16(33), B(1), I16(-4));
                server.WaitForLog("-4 completed quests");
                bob.Send(151);
                Fields listed = bob.Expect(151);
                Assert.Equal(alice.Account, listed.I32(), "alice's quests");
                Assert.Equal(2, listed.I16(), "the two of the sound list");
                Assert.Equal(31, listed.I16(), "first");
                Assert.Equal(2, listed.U8(), "its state");
                Assert.Equal(32, listed.I16(), "second");
                Assert.Equal(1, listed.U8(), "its state");
                Assert.Equal(1, listed.I16(), "one done");
                Assert.Equal(30, listed.I16(), "the done quest");
                Assert.True(server.WaitForLog("player record of 300 bytes").Contains("refused"), "the oversized record refused");
                Assert.True(server.WaitForLog("quest list from").Contains("200 quests in 5 bytes"), "the long count refused");
                Assert.Equal(2, server.Log().Count(l => l.Contains("Mithril granted")), "each grant went once");
                Assert.Equal(1, server.Log().Count(l => l.Contains("Mithril granted to") && l.Contains("bob")), "the marked one to bob");
            }
        }

        // A grant with a delay answers no record: the marked player's level entry starts its wait,
        // and it comes that long after, while he plays; another's entry before it takes nothing.
        public static void ADelayedGrantComesInPlayAfterTheMarkedPlayersEntry()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                server.Ok("currency 40 bob 1");
                bob.Send(15, new byte[52]);
                server.WaitForLog("player record of 52 bytes from bob");
                alice.Send(101, Rooms.Entry(500));
                alice.Expect(101);
                bob.Expect(132);
                var clock = System.Diagnostics.Stopwatch.StartNew();
                bob.Send(101, Rooms.Entry(500));
                bob.Expect(101);
                alice.Expect(132);
                Assert.Equal(40, bob.Expect(14).I32(), "the grant comes to bob in play");
                Assert.True(clock.ElapsedMilliseconds >= 900, "a second after his entry, not " + clock.ElapsedMilliseconds + " ms");
                alice.Silent(300);
                Assert.Equal(1, server.Log().Count(l => l.Contains("Mithril granted")), "the grant went once");
            }
        }

        public static void QuestsExploreGroupsRescueAndReturn()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);

                // Quests: stored and relayed, then listed for a member who asks with 151.
                alice.Send(152, I32(alice.Account), B(2), I16(31), I16(32));
                Fields quests = bob.Expect(152);
                Assert.Equal(alice.Account, quests.I32(), "152 names its sender");
                Assert.Equal(2, quests.U8(), "two quests");
                alice.Send(154, I32(alice.Account), I16(32), B(3));
                Fields progress = bob.Expect(154);
                Assert.Equal(alice.Account, progress.I32(), "154 names its sender");
                // All its quests: a receiver replaces its copy of the sender's quests with them.
                Assert.Equal(2, progress.I16(), "both quests");
                Assert.Equal(31, progress.I16(), "the other quest");
                Assert.Equal(0, progress.U8(), "without progress");
                Assert.Equal(32, progress.I16(), "quest");
                Assert.Equal(3, progress.U8(), "progress");
                Assert.Equal("00-00-03-E9-00-20-03".Replace("00-00-03-E9", BitConverter.ToString(I32(alice.Account))),
                             BitConverter.ToString(bob.Expect(190).Bytes), "the quest's counter");
                alice.Send(153, I32(alice.Account), B(1), I16(30));
                bob.Expect(153);
                bob.Send(151);
                Fields listed = bob.Expect(151);
                Assert.Equal(alice.Account, listed.I32(), "the other member's quests");
                Assert.Equal(2, listed.I16(), "active");
                Assert.Equal(31, listed.I16(), "first");
                Assert.Equal(0, listed.U8(), "no progress yet");
                Assert.Equal(32, listed.I16(), "second");
                Assert.Equal(3, listed.U8(), "its progress");
                Assert.Equal(1, listed.I16(), "done");
                Assert.Equal(30, listed.I16(), "done quest");

                // Explore group: 164 asks the first member (168); its 165 reaches all as 191, then
                // all lay the group out (166).
                bob.Send(164, B(9));
                Fields notice = bob.Expect(164);
                Assert.Equal(9, notice.U8(), "the asker makes the group's record");
                Assert.Equal(alice.Account, notice.I32(), "which the leader lays out");
                Assert.Equal(9, alice.Expect(168).U8(), "the first member lays out the group");
                alice.Send(165, B(9, 1, 2), I16(40), B(2));
                foreach (RawClient client in c)
                {
                    Assert.Equal("09-01-02-00-28-02", BitConverter.ToString(client.Expect(191).Bytes), "191 to all");
                    Assert.Equal("09", BitConverter.ToString(client.Expect(166).Bytes), "then 166 to all");
                }
                bob.Send(168, B(9, 2), I16(41), B(0));
                Assert.Equal("09-02-00-29-00", BitConverter.ToString(alice.Expect(178).Bytes), "168 as 178 to the others");

                // Rescue: to all, the rescuer too (its client kneels on it), and 3 s later state 2
                // to all when not interrupted.
                // The marker is 200 without a payload: nobody hears it, nobody is down.
                bob.Send(200);
                alice.Silent(200);
                // Down with health on it, its 0 reaches all first.
                bob.Send(200, I32(bob.Account));
                foreach (RawClient client in c)
                {
                    Fields vitals = client.Expect(110);
                    Assert.Equal(bob.Account, vitals.I32(), "the downed member's vitals");
                    Assert.Equal(0, vitals.I32(), "no health left");
                }
                Assert.Equal(bob.Account, alice.Expect(200).I32(), "downed relayed");
                foreach (RawClient client in c)
                    Assert.Equal(BitConverter.ToString(Cat(I32(bob.Account), B(3))), BitConverter.ToString(client.Expect(189).Bytes), "the HUD's notice: down");
                alice.Send(156, I32(alice.Account), I32(bob.Account), B(0));
                foreach (RawClient client in c)
                {
                    Fields started = client.Expect(156);
                    Assert.Equal(alice.Account, started.I32(), "rescuer");
                    Assert.Equal(bob.Account, started.I32(), "downed");
                    Assert.Equal(0, started.U8(), "started");
                }
                var watch = System.Diagnostics.Stopwatch.StartNew();
                foreach (RawClient client in c)
                {
                    Fields done = client.Expect(156);
                    done.I32(); done.I32();
                    Assert.Equal(2, done.U8(), "rescue completed");
                }
                Assert.True(watch.ElapsedMilliseconds > 2500, "after 3 s: " + watch.ElapsedMilliseconds + " ms");
                bob.Send(157, I16(50));
                foreach (RawClient client in c)
                {
                    Fields revived = client.Expect(157);
                    Assert.Equal(bob.Account, revived.I32(), "revived");
                    Assert.Equal(250, revived.I32(), "half of the maximum health");
                }
                foreach (RawClient client in c)
                    Assert.Equal(BitConverter.ToString(Cat(I32(bob.Account), B(2))), BitConverter.ToString(client.Expect(189).Bytes), "the HUD's notice: back up");

                // Return to a scene: 162 with status 2 resumes with the asked scene as level group.
                bob.Send(162, I32(bob.Account), B(2, 0, 0, 33), I16(0));
                Fields resume = bob.Expect(31);
                resume.I16(); resume.U8();
                Assert.Equal(33, resume.U8(), "the asked scene");
                c.ForEach(x => x.Dispose());
            }
        }

        // A scripted peer decides for a group it holds no enemies of: whoever asks hears the host
        // table's state with the engaged list; when the peer leaves, the others hear it left the
        // group before it left the room.
        // A member's return move invites the others (162 kind 0, type 3); a no closes it for the
        // room (kind 2), and once every other member says yes it is accepted (kind 1), each with
        // the ids that answered. Alone in a room, or while one is under way, nothing is asked.
        public static void AReturnMoveInvitesTheRoom()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                RawClient alice = c[0], bob = c[1];
                Rooms.Enter(c);
                byte[] back = Cat(I32(alice.Account), B(3, 0, 0, 0), I16(0));
                alice.Send(162, back);
                foreach (RawClient client in c)
                {
                    Fields invite = client.Expect(162);
                    Assert.Equal("0 3 " + alice.Account, invite.U8() + " " + invite.U8() + " " + invite.I32(), "the invitation to everyone, alice inviting");
                }
                alice.Send(162, back);
                alice.Send(163, I32(alice.Account), B(1));
                bob.Silent(200);
                bob.Send(163, I32(bob.Account), B(0));
                bob.Send(190, I32(bob.Account), B(3));
                foreach (RawClient client in c)
                {
                    Fields closed = client.Expect(162);
                    Assert.Equal("2 3 0 1 " + bob.Account, closed.U8() + " " + closed.U8() + " " + closed.I32() + " " + closed.I32() + " " + closed.I32(),
                                 "bob's no closes it; the inviter's own answer and a second move changed nothing");
                }
                alice.Send(162, back);
                alice.Expect(162);
                bob.Expect(162);
                bob.Send(163, I32(bob.Account), B(1));
                Fields accepted = alice.Expect(162);
                Assert.Equal("1 3 0 1 " + bob.Account, accepted.U8() + " " + accepted.U8() + " " + accepted.I32() + " " + accepted.I32() + " " + accepted.I32(),
                             "everyone else said yes");
                bob.Expect(162);
            }
        }

        // A member's encounter request (162, status 0, value 1) begins it for every member in its
        // scene, the asker too (179 with the running phase); a member in another scene hears
        // nothing, and neither does anyone of another status's request.
        public static void AnEncounterRequestBeginsItInTheAskersScene()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob", "carol");
                RawClient alice = c[0], bob = c[1], carol = c[2];
                Rooms.Enter(c.Take(2).ToList());
                carol.Send(101, Cat(B(2, 6), Rooms.Entry(500).Skip(2).ToArray()));
                carol.ExpectPassing(101, 132);
                alice.Expect(132);
                bob.Expect(132);
                bob.Send(162, I32(bob.Account), B(0, 1, 0, 5), I16(0));
                foreach (RawClient client in new[] { alice, bob })
                {
                    Fields begun = client.Expect(179);
                    Assert.Equal(1, begun.U8(), "the running phase");
                }
                carol.Silent(200);
                bob.Send(162, I32(bob.Account), B(0, 0, 0, 5), I16(0));
                alice.Silent(200);
                c.ForEach(x => x.Dispose());
            }
        }

        public static void APeerAuthorityAnswersFromTheHostsTable()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                alice.Send(4, ServerRawClientTests.Create("Den", 0, 1, 0));
                int room = alice.Expect(4).I16();
                server.Ok("peer-join " + room + " Peer1");
                alice.Send(9);
                alice.Expect(9);
                alice.Send(101, Rooms.Entry(500));
                alice.Expect(101);
                int peer = alice.Expect(132).I32();
                Rooms.OneEnemy(alice, 100, 7);
                server.Ok("peer-engage Peer1 6");
                alice.Expect(140);
                alice.Send(139, B(6, 0));
                Fields state = alice.Expect(138);
                Assert.Equal("0 6 1 1", state.U8() + " " + state.U8() + " " + state.U8() + " " + state.U8(), "list, group, states only, one enemy");
                Assert.Equal("2 100 7 100", state.U8() + " " + state.I32() + " " + state.I32() + " " + state.I16(), "slot, health, shield, ratio");
                state.I16(); state.I16(); state.I16();
                Assert.Equal(2, state.U8(), "two engaged");
                Assert.Equal(peer, state.I32(), "the peer decides");
                Assert.Equal(alice.Account, state.I32(), "then alice");

                server.Ok("peer-leave Peer1");
                Fields left = alice.Expect(141);
                Assert.Equal(6, left.U8(), "the group it left");
                Assert.Equal(peer, left.I32(), "who left it");
                Assert.Equal(6, alice.Expect(183).U8(), "she takes the group's enemies again");
                Assert.Equal(peer, alice.Expect(113).I32(), "then the room");
            }
        }

        public static void VitalsRevivesAndAPeersHit()
        {
            using (var server = new ServerProcess())
            using (var alice = Login(server, "alice"))
            {
                alice.Send(4, ServerRawClientTests.Create("Den", 0, 1, 0));
                int room = alice.Expect(4).I16();
                server.Ok("peer-join " + room + " Peer1");
                alice.Send(9);
                alice.Expect(9);
                alice.Send(101, Rooms.Entry(500));
                alice.Expect(101);
                int peer = alice.Expect(132).I32();
                Rooms.OneEnemy(alice, 100, 0);
                alice.Send(135, B(6, 2), I32(15));
                alice.Sync();
                server.Ok("peer-hit Peer1 6 2 20");
                Fields hit = alice.Expect(108);
                hit.U8(); hit.U8();
                Assert.Equal(20, hit.I32(), "the peer's damage");
                Assert.Equal(95, hit.I32(), "health after the added shield of 15");
                Assert.Equal(0, hit.I32(), "shield spent");
                Assert.Equal(peer, hit.I32(), "the attacker");

                server.Ok("peer-die Peer1");
                Assert.Equal(peer, alice.Expect(158).I32(), "a peer's death relayed");
                alice.Send(125, I16(-1));
                Fields revive = alice.Expect(125);
                Assert.Equal(alice.Account, revive.I32(), "125 to all, the sender too");
                Assert.Equal(-1, revive.I16(), "spawn index");
                Assert.True(server.Command("peer-capture Nobody 1").StartsWith("error: "), "no such peer");
            }
        }
    }
}
