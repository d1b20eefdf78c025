using System;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The reply factory's table and the lobby replies read from literal payloads.
    [PureManaged]
    public static class NetReplyFactoryTests
    {
        static byte[] Bytes(string hex)
        {
            hex = hex.Replace(" ", "");
            var bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
            return bytes;
        }

        static T Read<T>(short opcode, string hex) where T : NetReply
        {
            NetReply reply = NetReply.Create(opcode);
            Assert.True(reply is T, "opcode " + opcode + " makes a " + typeof(T).Name);
            reply.Deserialize(hex == null ? null : Bytes(hex));
            return (T)reply;
        }

        public static void OpcodesWithAndWithoutAKind()
        {
            var kinds = new[]
            {
                new object[] { 1, typeof(LoginReply) }, new object[] { 4, typeof(RoomCreatedReply) },
                new object[] { 5, typeof(RoomJoinReply) }, new object[] { 7, typeof(RoomListReply) },
                new object[] { 8, typeof(Reply8) }, new object[] { 9, typeof(GameStartReply) },
                new object[] { 10, typeof(LeaderReply) }, new object[] { 12, typeof(AccountReply) },
                new object[] { 13, typeof(Reply13) }, new object[] { 14, typeof(CurrencyReply) },
                new object[] { 20, typeof(Reply20) }, new object[] { 23, typeof(RecordListReply) },
                new object[] { 27, typeof(RecordReply) }, new object[] { 30, typeof(Reply30) },
                new object[] { 31, typeof(GameResumeReply) }, new object[] { 50, typeof(Reply50) },
                new object[] { 100, typeof(HeartbeatReply) },
                // Inside the in-game range, yet one of the session's replies.
                new object[] { 193, typeof(ReadyReply) },
                // The in-game messages at the ends of their ranges.
                new object[] { 102, typeof(UnitMoveResponse) }, new object[] { 162, typeof(InvitationResponse) },
                new object[] { 137, typeof(EnemyGroupResetResponse) }, new object[] { 138, typeof(SceneStateResponse) },
                new object[] { 139, typeof(EnemyGroupQueryResponse) }, new object[] { 140, typeof(EnemyTrackAddResponse) },
                new object[] { 141, typeof(EnemyTrackRemoveResponse) }, new object[] { 151, typeof(RemoteQuestsResponse) },
                new object[] { 155, typeof(RemoteCompletedQuestsResponse) },
                new object[] { 200, typeof(UnitDownedResponse) }, new object[] { 300, typeof(MatchStartResponse) },
                new object[] { 305, typeof(UnitModeStatsResponse) },
            };
            foreach (object[] kind in kinds)
            {
                NetReply reply = NetReply.Create((short)(int)kind[0]);
                Assert.True(reply != null && reply.GetType() == (Type)kind[1], "opcode " + kind[0]);
                Assert.True(!ReferenceEquals(reply, NetReply.Create((short)(int)kind[0])), "a new object each time");
            }
            // Gaps of each range and everything outside them.
            foreach (short none in new short[] { short.MinValue, -1, 0, 2, 3, 6, 11, 15, 21, 22, 24, 26, 28, 29, 32, 49, 51, 99, 107, 161, 194, 201, 299, 301, 306, short.MaxValue })
                Assert.True(NetReply.Create(none) == null, "opcode " + none + " has no kind");
        }

        // Every opcode of the server's table has a kind, and no other opcode has one.
        public static void TheTableIsComplete()
        {
            var table = new System.Collections.Generic.HashSet<int>
            {
                1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 20, 23, 27, 30, 31, 50, 100, 101, 102, 103, 104, 105, 106, 108, 110, 111, 113,
                114, 115, 116, 117, 119, 120, 121, 122, 123, 124, 125, 126, 129, 132, 133, 134, 135, 137, 138, 139, 140, 141, 142,
                143, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 162, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174,
                175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 195, 196, 197, 198, 199,
                200, 300, 302, 303, 304, 305,
            };
            for (int opcode = -10; opcode <= 400; ++opcode)
            {
                Assert.Equal(table.Contains(opcode), NetReply.Create((short)opcode) != null, "opcode " + opcode);
            }
        }

        public static void LoginReplies()
        {
            using (new NetLogCapture())
            {
                var accepted = Read<LoginReply>(1, "00 000003E9 0E 3132372E302E302E313A37303030 00000000 0001");
                Assert.True(accepted.Accepted, "result 0 is accepted");
                Assert.Equal(1001, accepted.accountValue, "the account");
                Assert.Equal("127.0.0.1:7000", accepted.address, "the address");
                Assert.Equal((short)1, accepted.loginMode, "the login mode");
                var redirect = Read<LoginReply>(1, "0B 0E 3132372E302E302E313A37303030");
                Assert.True(redirect.Accepted, "result 11 is accepted");
                Assert.Equal(0, redirect.accountValue, "11 carries no account");
                Assert.Equal("127.0.0.1:7000", redirect.address, "11 carries the address alone");
                var refused = Read<LoginReply>(1, "06");
                Assert.True(!refused.Accepted, "result 6 is refused");
                Assert.True(refused.address == null, "and carries nothing more");
                Assert.Throws<ArgumentOutOfRangeException>(() => Read<LoginReply>(1, "00 000003E9"), "a result 0 without its address");
            }
        }

        public static void RoomAndGameReplies()
        {
            var refused = Read<RoomJoinReply>(5, "FFFF");
            Assert.Equal((short)-1, refused.code, "a refused join carries 2 bytes");
            var joined = Read<RoomJoinReply>(5, "0007 04 01 0002 03 05 0006");
            Assert.True(joined.code == 7 && joined.playMode == 4 && joined.valueB == 1 && joined.value == 2, "a join's head");
            Assert.True(joined.valueD == 3 && joined.valueE == 5 && joined.valueF == 6, "a join's tail");
            Assert.Throws<ArgumentOutOfRangeException>(() => Read<RoomJoinReply>(5, "0007 04"), "a join cut short");

            var created = Read<RoomCreatedReply>(4, "0003 00 0002 6869");
            Assert.True(created.code == 3 && created.text == "hi", "a created room");
            var start = Read<GameStartReply>(9, "0001 04 02 0003 05");
            Assert.True(start.valueA == 1 && start.playMode == 4 && start.valueC == 2 && start.valueD == 3 && start.levelGroup == 5, "a start");
            var resume = Read<GameResumeReply>(31, "0009 01 02 03 04 05 01");
            Assert.True(resume.valueA == 9 && resume.valueB1 == 1 && resume.valueB3 == 3 && resume.valueB5 == 5 && resume.flagF, "a resume");
            Assert.True(!Read<GameResumeReply>(31, "0009 01 02 03 04 05 02").flagF, "a bool is true only for 1");
            Assert.Equal(5, Read<LeaderReply>(10, "00000005").unitId, "the leader");
            var account = Read<AccountReply>(12, "01 000003E9");
            Assert.True(account.ok && account.ownId == 1001, "an account");
            Assert.True(!Read<AccountReply>(12, "02 00000001").ok, "ok only for 1");
            Assert.Equal((byte)200, Read<Reply13>(13, "C8").value, "13 unsigned");
            Assert.Equal(-5, Read<CurrencyReply>(14, "FFFFFFFB").amount, "currency");
            var notice = Read<Reply30>(30, "01 07");
            Assert.True(notice.flag && notice.value == 7, "30");
            Assert.Equal(5, Read<Reply50>(50, "00000001 00000002 00000003 00000004 00000005").value, "50 keeps the last");
            Assert.Equal(-1, Read<ReadyReply>(193, "FFFFFFFF").unitId, "193");
            var beat = Read<HeartbeatReply>(100, "00 00000BB8 0000018B2A5F0C00");
            Assert.True(beat.kind == 0 && beat.serverTime == 3000 && beat.stamp == 0x18B2A5F0C00L, "the heartbeat reply");
        }

        // A room record: id, name, level group, play mode, slots, players, mode, four values,
        // comment, and the password only when the mode is 1.
        static string Room(int id, string nameHex, int slots, int mode, string password)
        {
            return id.ToString("X4") + (nameHex.Length / 2).ToString("X4") + nameHex + "02 01" + slots.ToString("X2") + "01"
                + mode.ToString("X2") + "012C 0003 0004 0005 0000" + password;
        }

        public static void RoomRecordsFillTheRoomInfo()
        {
            using (var log = new NetLogCapture())
            {
                var list = Read<RoomListReply>(7, "02 00 " + Room(1, "4F6E65", 4, 0, "") + Room(2, "54776F", 4, 1, "04D2"));
                Assert.Equal(2, list.rooms.Count, "two rooms");
                RoomInfo open = list.rooms[0], locked = list.rooms[1];
                Assert.True(open.roomId == 1 && open.name == "One" && open.roomByteA == 2 && open.roomByteB == 1, "the head in order");
                Assert.True(open.slotCount == 4 && open.slots.Length == 4 && open.playerCount == 1 && open.mode == 0, "slots, players, mode");
                Assert.True(open.timeValue == 300 && open.roomValueA == 3 && open.roomValueB == 4 && open.roomValueC == 5, "the values");
                Assert.True(open.extraText == null, "an empty comment reads as none");
                Assert.Equal((short)-1, open.modeValue, "a room without a password reads -1");
                Assert.Equal((short)1234, locked.modeValue, "a locked room's password");
                Assert.True(log.Has("room 2 \"Two\""), "each record logged with its name");
                // A count above the records present fails the read: the receiver drops the frame.
                Assert.Throws<ArgumentOutOfRangeException>(() => Read<RoomListReply>(7, "03 00 " + Room(1, "4F6E65", 4, 0, "")), "3 of 1 rooms");
                var wide = Read<RoomListReply>(7, "01 00 " + Room(3, "41", 12, 0, ""));
                Assert.Equal(8, wide.rooms[0].slots.Length, "at most 8 slots");
            }
            // Three slots, the second free.
            var members = Read<Reply8>(8, "0003 03 03416E6E 0005 02 00 0000 00 03426F62 0007 01").room;
            Assert.Equal((short)3, members.roomId, "the room");
            Assert.Equal((byte)2, members.playerCount, "two players");
            Assert.True(members.slots[1] == null, "the free slot stays empty");
            Assert.True(members.slots[2].occupantName == "Bob" && members.slots[2].value == 7 && members.slots[2].flag == 1, "a slot's name, level and class");
        }

        public static void RankingRepliesAndTheirCounts()
        {
            const string entry = "00000007 0003 416E6E 02 00000001 00000002 00000003 000005DC 00000000";
            var list = Read<RecordListReply>(23, "0000002A 02 " + entry + entry);
            Assert.Equal(42, list.total, "the total");
            Assert.Equal(2, list.entries.Count, "two entries");
            Assert.Equal(1500, list.entries[1].Score, "the second entry");
            Assert.Equal(0, Read<RecordListReply>(23, "00000009 00").entries.Count, "an empty list");
            // A count above the entries present fails the read, so the receiver drops the frame.
            Assert.Throws<ArgumentOutOfRangeException>(() => Read<RecordListReply>(23, "0000002A 03 " + entry + entry), "3 of 2 entries");
            var own = Read<RecordReply>(27, entry);
            Assert.True(own.entry.PlayerId == 7 && own.entry.Name == "Ann", "the own entry");
        }

        public static void AFrameWithoutPayloadReadsNone()
        {
            Read<Reply20>(20, "05");
            Assert.Throws<ArgumentOutOfRangeException>(() => Read<Reply20>(20, null), "no payload for a kind with fields");
        }
    }
}
