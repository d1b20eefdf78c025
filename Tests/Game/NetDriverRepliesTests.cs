using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The lobby replies handled for the second client driver: its states, its own session and
    // session state, and what it sends on its connection.
    public static class NetDriverRepliesTests
    {
        sealed class Driver : NetDriver
        {
            public readonly Queue<int> rolls = new Queue<int>();
            public override int Roll() { return rolls.Count > 0 ? rolls.Dequeue() : 0; }
        }

        static Driver NewDriver()
        {
            var driver = new Driver { Connection = new NetworkConnection(true) };
            return driver;
        }

        static List<short> Sent(NetDriver driver)
        {
            var opcodes = new List<short>();
            for (NetMessage m = driver.Connection.SendQueue.Dequeue(); m != null; m = driver.Connection.SendQueue.Dequeue())
                opcodes.Add(m.opcode);
            return opcodes;
        }

        static string Hex(byte[] bytes, int from, int count)
        {
            var text = new System.Text.StringBuilder();
            for (int i = from; i < from + count; ++i)
                text.Append(i > from && (i - from) % 4 == 0 ? " " : "").Append(bytes[i].ToString("X2"));
            return text.ToString();
        }

        // The game's form: the profile's balance and save count, the hero's five values, then the
        // player data's sections from its job on.
        public static void ThePlayerRecordCarriesTheProfileTheHeroAndTheSections()
        {
            var profile = new PlayerProfile();
            profile.SetValue(300);
            profile.saveCount = 2;
            var data = new PlayerData();
            data.record.job = 1;
            data.record.level = 5;
            data.points = 7;
            data.areaUnlocked = new byte[] { 1, 1, 0, 0 };
            byte[] payload = new PlayerRecordMessage(profile, null, data).Serialize();
            Assert.Equal(PlayerRecordMessage.Size, payload.Length, "the exact size");
            Assert.Equal("0000012C 00000002", Hex(payload, 0, 8), "balance and save count");
            Assert.Equal("00000000 00000000 00000000 00000000 00000000", Hex(payload, 8, 20), "no hero: five zeros");
            Assert.Equal(1, payload[28], "the job first");
            Assert.Equal("0005", Hex(payload, 34, 2), "the level after job, body and gold");
            Assert.Equal("00000007", Hex(payload, 40, 4), "the points after the experience");
            Assert.Equal("01010000", Hex(payload, 48, 4), "the areas last, after tier and appearance");
        }

        static RoomInfo Room(short id)
        {
            return new RoomInfo(4) { roomId = id };
        }

        public static void TheDriverWalksItsLobbyStates()
        {
            Driver driver = NewDriver();
            new AccountReply { ok = true, ownId = 77 }.HandleFor(driver);
            Assert.True(driver.State == 1 && driver.ownId == 77 && driver.loggedIn, "logged in: state 1");
            Assert.Exactly(Time.realtimeSinceStartup, driver.Session.lastReplyTime, "its own session heard the server");
            var record = driver.Connection.SendQueue.Dequeue() as PlayerRecordMessage;
            Assert.True(record != null && driver.Connection.SendQueue.Dequeue() == null, "its player record (15) and nothing else sent");
            byte[] payload = record.Serialize();
            Assert.Equal(45 + 3 + 4, payload.Length, "45 bytes and the appearance and area blocks");
            Assert.Equal("00000063 00000000", Hex(payload, 0, 8), "the driver form: 99, then 0 for the profile");

            driver.waiting = true;
            new RoomCreatedReply { code = -1 }.HandleFor(driver);
            Assert.True(!driver.waiting && driver.State == 1 && Sent(driver).Count == 0, "a refused room only ends the wait");
            new RoomCreatedReply { code = 3 }.HandleFor(driver);
            Assert.True(driver.State == 3 && driver.roomCode == 3 && driver.hasRoom, "a room made: state 3");
            Assert.Equal("9", string.Join(",", Sent(driver).ConvertAll(o => o.ToString()).ToArray()), "and the start asked for");

            new RoomJoinReply { code = -1 }.HandleFor(driver);
            Assert.Equal(3, driver.State, "a refused join changes nothing");
            new RoomJoinReply { code = 5 }.HandleFor(driver);
            Assert.True(driver.State == 4 && Sent(driver).Contains(19), "joined: state 4, 19 sent");

            new LeaderReply { unitId = 77 }.HandleFor(driver);
            Assert.True(driver.isLeader && driver.leaderId == 77, "the driver leads");
            new LeaderReply { unitId = 5 }.HandleFor(driver);
            Assert.True(!driver.isLeader, "another leads");
        }

        public static void TheDriverJoinsAListedRoomOnAThrowAbove50()
        {
            Driver driver = NewDriver();
            var list = new RoomListReply();
            list.rooms.Add(Room(1));
            list.rooms.Add(Room(2));
            driver.rolls.Enqueue(50);
            driver.rolls.Enqueue(50);
            list.HandleFor(driver);
            Assert.Equal(0, Sent(driver).Count, "every throw 50 or below: no join");
            driver.rolls.Enqueue(50);
            driver.rolls.Enqueue(51);
            driver.joinValueA = 7;
            list.HandleFor(driver);
            var join = (JoinRoomMessage)driver.Connection.SendQueue.Dequeue();
            Assert.True(join != null && join.valueA == 2 && join.valueB == 7, "the second room joined");
        }

        public static void TheGameEntryTakesTheDriverIn()
        {
            Driver driver = NewDriver();
            new GameStartReply { playMode = 9, levelGroup = 1 }.HandleFor(driver);
            Assert.True(driver.SessionState.joined == 0 && driver.State == 0, "a play mode the game lacks is refused");
            new GameStartReply { playMode = 1, levelGroup = 2, valueD = 6 }.HandleFor(driver);
            Assert.True(driver.SessionState.joined == 1 && driver.SessionState.playMode == 1 && driver.State == 5, "in the game: state 5");
            Assert.True(driver.levelGroup == 2 && driver.startValue == 6 && driver.Session.syncEnabled, "its group, value and time sync");
            Assert.True(Sent(driver).Contains(101), "its unit announced, which its own state lets through");
            Assert.Equal(0, GameApp.Instance.netSession.joined, "the game's own session is not in a game");

            driver.Session.lastReplyTime = -1f;
            new HeartbeatReply { serverTime = 5, stamp = 123 }.HandleFor(driver);
            Assert.True(driver.Session.rttHistoryCount == 0 && driver.Session.lastReplyTime == Time.realtimeSinceStartup, "the driver's heartbeat measures nothing");
        }
    }
}
