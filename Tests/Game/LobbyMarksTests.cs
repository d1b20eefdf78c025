using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What the room's replies mark on the hero and the other players of the world: who leads (10),
    // who is ready and whether all are (193); and the server's record (27) and Mithril (14).
    public static class LobbyMarksTests
    {
        sealed class Room
        {
            public LocalHero hero;
            public RemotePlayer a, b;
        }

        static void InRoom(System.Action<Room> body)
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LocalHero saved = world.LocalPlayer;
            GameFlags flags = GameFlags.Instance;
            int savedId = flags.playerId;
            var room = new Room { hero = SkillFixture.Hero(), a = new RemotePlayer { playerId = 21 }, b = new RemotePlayer { playerId = 22 } };
            room.hero.playerId = flags.playerId = 20;
            world.LocalPlayer = room.hero;
            world.players.Add(room.a);
            world.players.Add(room.b);
            try
            {
                body(room);
            }
            finally
            {
                world.players.Remove(room.a);
                world.players.Remove(room.b);
                world.LocalPlayer = saved;
                flags.playerId = savedId;
                flags.leaderId = 0;
                flags.shareQuestChain = false;
            }
        }

        public static void TheLeaderIsMarkedAndTheOthersNot()
        {
            InRoom(room => {
                GameFlags flags = GameFlags.Instance;
                room.hero.data.record.trackedChain = 7;
                GameApp.Instance.playerData.record.trackedChain = 7;
                new LeaderReply { unitId = 21 }.Handle();
                Assert.True(!room.hero.partyLeader && room.a.partyLeader && !room.b.partyLeader, "21 leads: marked alone");
                Assert.True(flags.leaderId == 21 && !flags.shareQuestChain, "not this player");
                new LeaderReply { unitId = 20 }.Handle();
                Assert.True(room.hero.partyLeader && !room.a.partyLeader && !room.b.partyLeader, "the hero leads: the others unmarked");
                Assert.True(flags.shareQuestChain && flags.sharedChain == 7, "his tracked chain is the room's");
            });
        }

        public static void TheLastReadyUnitMakesTheRoomReady()
        {
            InRoom(room => {
                WorldState world = GameApp.Instance.GetWorldState();
                new ReadyReply { unitId = 21 }.Handle();
                new ReadyReply { unitId = 99 }.Handle();
                new ReadyReply { unitId = 20 }.Handle();
                Assert.True(room.a.readyFlag && room.hero.readyFlag && !room.b.readyFlag, "the units marked, an unknown id none");
                Assert.True(!ReadyReply.AllReady(world), "one still not ready");
                new ReadyReply { unitId = 22 }.Handle();
                Assert.True(ReadyReply.AllReady(world), "the last ready: all are");
            });
        }

        public static void TheServersRecordAndMithrilReachThePlayer()
        {
            GameApp app = GameApp.Instance;
            int balance = app.profile.GetValue();
            int account = app.playerData.record.serverId;
            try
            {
                app.profile.SetValue(10);
                new CurrencyReply { amount = 15 }.Handle();
                Assert.Equal(25, app.profile.GetValue(), "the Mithril credited");
                new CurrencyReply { amount = -40 }.Handle();
                Assert.Equal(0, app.profile.GetValue(), "never below 0");
                var reply = new RecordReply();
                // Account 300, no name, class 3, five zero values.
                var bytes = new byte[27];
                bytes[2] = 1;
                bytes[3] = 0x2C;
                bytes[6] = 3;
                reply.Deserialize(bytes);
                reply.Handle();
                Assert.Equal(300, app.playerData.record.serverId, "the record's account");
                Assert.True(app.playerData.netRecords.Length == 1 && app.playerData.netRecords[0] == reply.entry, "the first record slot");
            }
            finally
            {
                app.profile.SetValue(balance);
                app.playerData.record.serverId = account;
            }
        }
    }
}
