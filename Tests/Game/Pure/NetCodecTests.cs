using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The client's messages byte by byte: each kind's opcode and payload in one table, then the
    // layouts' edges, the refusals and the capped lists.
    [PureManaged]
    public static class NetCodecTests
    {
        static string Hex(byte[] bytes)
        {
            return BitConverter.ToString(bytes).Replace("-", "");
        }

        static UnitSnapshot Unit(Vector3 spawn)
        {
            return new UnitSnapshot { Slot = 1, ConfigValue = 2, EnemyType = 3, Level = 4, Flag = true, Kind = 5, Value = 6, SpawnPosition = spawn };
        }

        static object[] Row(NetMessage message, int opcode, string payload)
        {
            return new object[] { message, opcode, payload.Replace(" ", "") };
        }

        static IEnumerable<object[]> Table()
        {
            var zero = Vector3.zero;
            var x = new Vector3(1f, 0f, 0f);
            var weapons = new List<WeaponInfo> { new WeaponInfo(0x107, 2), new WeaponInfo(3, 4) };
            var scene = new SceneSnapshot { SceneKey = 3 };
            scene.Groups.Add(new GroupSnapshot { GroupKey = 4 });
            scene.Groups[0].Units.Add(Unit(zero));
            // Lobby and session.
            yield return Row(new LoginMessage("ab", "c", ""), 1, "02 6162 01 63 00");
            yield return Row(new CreateRoomMessage("r", 7, 1, true, 2, 3, 4, 5, 6, 7, 8, "x", 9, 10), 4,
                "01 01 02 03 0004 0005 0006 0007 0001 72 0008 0001 78 0007 09 0A");
            yield return Row(new CreateRoomMessage("r", 7, 1, false, 2, 3, 4, 5, 6, 7, 8, "x", 9, 10), 4,
                "00 01 02 03 0004 0005 0006 0007 0001 72 0008 0001 78 09 0A");
            yield return Row(new JoinRoomMessage(1, 2, 3), 5, "0001 0002 0003");
            yield return Row(new EnterSceneMessage(), 6, "");
            yield return Row(new RoomListMessage(1, 2, 3, 4), 7, "01 0002 03 0004");
            yield return Row(new Message8(-2), 8, "FFFE");
            yield return Row(new Message9(), 9, "");
            yield return Row(new Message10("ab"), 10, "02 6162");
            yield return Row(new Message11(1, 2), 11, "01 0002");
            yield return Row(new GameLoginMessage("n", 5, 0, "t"), 12, "00000005 01 6E 01 74 00");
            yield return Row(new Message13(7), 13, "07");
            yield return Row(new Message14(1, 2), 14, "0001 0002");
            yield return Row(new ProfileSectionMessage(new byte[] { 1, 2, 3, 4 }), 16, "01020304");
            yield return Row(new Message18(true, 1, 2, 3, 4, 5, 6, 7, 8, 9, true, "z", 10, 11, 12), 18,
                "01 01 02 03 0004 0005 0006 0007 08 0009 01 0001 7A 0A 0B 000C");
            yield return Row(new Message19(), 19, "");
            yield return Row(new Message20(1), 20, "01");
            yield return Row(new Message21(1, 2, 3, 4, 5, 6, 7, true, 8), 21, "010203040506 0007 01 08");
            yield return Row(new Message23(1), 23, "00000001");
            yield return Row(new ItemListMessage(new short[] { 1, 2 }, new byte[] { 3, 4 }, new short[] { 5 }), 24,
                "0002 0001 03 0002 04 0001 0005");
            yield return Row(new Message27(-1), 27, "FFFFFFFF");
            yield return Row(new Message29(1), 29, "01");
            yield return Row(new Message30(0, 5), 30, "00 05");
            yield return Row(new Message30(1, 5), 30, "01");
            yield return Row(new Message50(), 50, "00000001 00000001 00000001 00000001 00000001");
            yield return Row(new HeartbeatMessage(0, 0x0102030405060708L), 100, "00 0102030405060708");
            yield return Row(new Message193(2), 193, "00000002");
            yield return Row(new Message198(3), 198, "03");
            // In-game kinds of the session table.
            yield return Row(new Message104(1, new Vector3(1f, 2f, -3f), 5, 6, true, false), 104, "01 000A 0014 FFE2 0005 06 01 00");
            yield return Row(new UnitStateMessage(1, 2, 1, 0x0A0B0C0D, 0, 0), 105, "01 02 01 0A0B0C0D");
            yield return Row(new UnitStateMessage(1, 2, 4, 0, 7, 8), 105, "01 02 04 07 08");
            yield return Row(new UnitStateMessage(1, 2, 2, 9, 7, 8), 105, "01 02 02");
            yield return Row(new UnitActionMessage(7, 1, 2, x, new Vector3(0f, 1f, 0f), 9), 106,
                "07 01 02 0000 000A 0000 0000 0000 000A 0000 09");
            yield return Row(new UnitActionMessage(1, 1, 2, 300, x), 106, "01 01 02 012C 000A 0000 0000");
            yield return Row(new UnitActionMessage(3, 1, 2, x, new Vector3(0f, 0f, 1f)), 106, "03 01 02 0000 000A 0000 0000 0000 0000 000A");
            yield return Row(new UnitActionMessage(12, 1, 2, x, 4), 106, "0C 01 02 0000 000A 0000 0000 04");
            yield return Row(new Message108(1, 2, 3, true, 4, false, 5, 6), 108, "01 02 00000003 01 04 00 05 06");
            yield return Row(new Message116(1, new Vector3(1f, 1f, 1f), new Vector3(-1f, -1f, -1f)), 116, "01 000A000A000A FFF6FFF6FFF6");
            yield return Row(new Message134(1, 2), 134, "01 02");
            yield return Row(new Message135(1, 2, 3), 135, "01 02 00000003");
            yield return Row(new Message138(4, true), 138, "04 01");
            yield return Row(new Message151(), 151, "");
            yield return Row(new TextPairMessage(1, "a", "bc"), 159, "00000001 00000002 01 61 00000003 02 6263");
            yield return Row(new Message160(1), 160, "0001");
            yield return Row(new Message166(1), 166, "01");
            var values = new short[16];
            for (short i = 0; i < values.Length; ++i)
                values[i] = i;
            yield return Row(new UnitSnapshotMessage(1, 2, 3, 4, new Vector3(1f, 2f, 3f), new Vector3(10f, 20f, 30f), values), 171,
                "01020304 000A0014001E 006400C8012C 0000000100020003000400050006000700080009000A000B000C000D000E000F");
            yield return Row(new UnitPositionMessage(1, 2, 3, new Vector3(-12.34f, 0f, 0f)), 172, "010203 FF85 0000 0000");
            yield return Row(new DamageMessage(1, 2, 10, true), 173, "01 02 00000004");
            yield return Row(new DamageMessage(1, 2, 10, false), 173, "01 02 0000000A");
            yield return Row(new Message174(1, 2, 3, 4), 174, "01020304");
            yield return Row(new TrackedUnitMessage(5, 1), 175, "05 01");
            yield return Row(new Message176(1, 2, 3), 176, "01 02 00000003");
            yield return Row(new Message180(1), 180, "00000001");
            yield return Row(new CompanionKilledMessage(), 181, "");
            yield return Row(new Message182(1, 2, 3, 4, 5), 182, "01 02 0003 0004 05");
            yield return Row(new Message183(1, 2), 183, "01 02");
            yield return Row(new UnitPoseMessage(1, 2, new Vector3(1f, 2f, 3f), new Vector3(0f, 90f, 0f)), 184, "01 02 000A0014001E 000003840000");
            yield return Row(new Message187(1, 2), 187, "01 02");
            yield return Row(new EnterEventMessage(3), 188, "03");
            yield return Row(new UnitReportMessage(1, 2, 3, 4, 5, 6, 7), 192, "00000001 0002 0003 0004 05 06 0007");
            yield return Row(new OnlineStateMessage(1), 196, "01");
            yield return Row(new Message197(true, 2, 3, 4), 197, "01 00000002 03 04");
            // The request classes.
            yield return Row(new PlayerInfoRequest(1, 2, 3, 4, 5, weapons, 9), 101, "01 02 00000003 00000004 00000005 0702 0304 0000 0000 09");
            yield return Row(new PoseRequest(new Vector3(1f, 2f, 3f), new Vector3(0f, 45.5f, 0f), 1000), 102, "000A 0014 001E 01C7 000003E8");
            yield return Row(new StateFlagsRequest(true, false), 103, "01 00");
            yield return Row(new HitTakenRequest(false, 5, 9), 110, "00 0005");
            yield return Row(new HitTakenRequest(true, 5, 9), 110, "01 0005 00000009");
            yield return Row(new WeaponSwitchRequest(2), 111, "02");
            yield return Row(new EffectSpawnRequest(7, x, new Vector3(0f, 0f, 1f), 2), 114, "07 000A00000000 00000000000A 02");
            yield return Row(new DamageRequest(10, 1, 2, true, 3, false, 4, 5), 115, "0004 00000001 00000002 01 03 00 04 05 00");
            yield return Row(new DamageRequest(10, 1, 2, true, 3, false, 4, 5, true, 1.5f, 7), 115,
                "0004 00000001 00000002 01 03 00 04 05 01 000F 0007");
            yield return Row(new Opcode117Request(1, 2, 3), 117, "010203");
            yield return Row(new HealthChangeRequest(0, 30, 100), 118, "00 001E 0064");
            yield return Row(new DropSpawnRequest(9, 1f, 2f, 3f, -1f, 0f, 0.5f), 119, "000A0014001E FFF600000005 0009");
            yield return Row(new DropTakenRequest(12), 120, "000C");
            yield return Row(new RatioRequest(0.5f), 121, "0032");
            yield return Row(new Opcode123Request(1), 123, "01");
            yield return Row(new PlayerValueRequest(7.9f), 124, "0007");
            yield return Row(new ReviveRequest(-1), 125, "FFFF");
            yield return Row(new Opcode133Request(1, 1f), 133, "00000001 3F800000");
            yield return Row(new WorldSnapshotRequest(new List<SceneSnapshot>()), 136, "00");
            yield return Row(new WorldSnapshotRequest(new List<SceneSnapshot> { scene }), 136, "01 03 01 04 01 01 00000002 03 04 01 00000005 00000006");
            yield return Row(new SceneStateRequest(2, 3, null), 137, "02 01 03 0000000000000000000000000000");
            yield return Row(new SceneStateRequest(2, new List<UnitSnapshot> { Unit(new Vector3(1f, 2f, 3f)) }, true), 137,
                "02 00 01 01 01 00000002 03 04 01 000A0014001E");
            yield return Row(new SceneQueryRequest(5), 139, "05 00");
            yield return Row(new SceneQueryRequest(5, 6), 139, "05 01 06");
            yield return Row(new WaveStateRequest(1), 141, "01");
            yield return Row(new WeaponsRequest(new List<WeaponInfo> { new WeaponInfo(1, 1) }, 0), 143, "0101 0000 0000 0000 00");
            GameFlags.Instance.playerId = 0x01020304;
            yield return Row(new QuestListRequest(new short[0]), 152, "01020304 00");
            yield return Row(new QuestListRequest((short)7), 152, "01020304 01 0007");
            yield return Row(new QuestListRequest(new List<int> { 0x10005, 2 }), 152, "01020304 02 0005 0002");
            yield return Row(new QuestListBRequest(new List<short> { 3 }), 153, "01020304 01 0003");
            yield return Row(new QuestProgressRequest(9, 2), 154, "01020304 0009 02");
            yield return Row(new RescueStateRequest(5, 1), 156, "01020304 00000005 01");
            yield return Row(new ReviveRatioRequest(50), 157, "0032");
            yield return Row(new PlayerDiedRequest(), 158, "01020304");
            yield return Row(new EnergyChangeRequest(0, -100, 0), 161, "00 FF9C 0000");
            yield return Row(new SceneStatusRequest(1, 2, 3, 4, 5, 6), 162, "00000001 02 03 04 05 0006");
            yield return Row(new InviteReplyRequest(1, true), 163, "00000001 01");
            yield return Row(new Opcode164Request(1), 164, "01");
            yield return Row(new ExploreGroupStatesRequest(1, new byte[] { 2 }, new short[] { 3 }, new[] { 0x104 }), 165, "01 01 02 0003 04");
            yield return Row(new Opcode167Request(1), 167, "01");
            yield return Row(new ExploreItemStateRequest(1, 2, 2, 3), 168, "01 02 0003 02");
            yield return Row(new ItemPickedRequest(1), 169, "0001");
            yield return Row(new AppearanceRequest(new byte[] { 1, 2, 3 }), 170, "010203");
            yield return Row(new BattleFlagRequest(1, true), 177, "01 01");
            yield return Row(new UnitValueRequest(1, 2), 178, "00000001 0002");
            yield return Row(new ExploreItemOpenRequest(7), 185, "0007");
            yield return Row(new EffectFlagRequest(257), 186, "01");
            yield return Row(new ProgressValueRequest(3), 189, "0003");
            yield return Row(new InviteStateRequest(1, 3), 190, "00000001 03");
            yield return Row(new WorldValueRequest(1), 191, "0001");
            yield return Row(new PlayerStatRequest(1, 2), 194, "01 00000002");
            yield return Row(new UnitMarkerRequest(8), 195, "08");
            yield return Row(new PlayerDownedRequest(), 200, "01020304");
            yield return Row(new EffectIdRequest(5), 301, "0005");
            yield return Row(new VersusReadyRequest(), 303, "");
        }

        public static void EachKindWritesItsOpcodeAndExactPayload()
        {
            // The quest lists log their ids.
            using (new NetLogCapture())
            {
                foreach (object[] row in Table())
                {
                    var message = (NetMessage)row[0];
                    string expected = (string)row[2];
                    string what = message.GetType().Name;
                    Assert.Equal((short)(int)row[1], message.opcode, what + ": opcode");
                    byte[] payload = message.Serialize();
                    Assert.Equal(expected, Hex(payload), what + ": payload");
                    // The frame: opcode and length, most significant first, then the same payload.
                    byte[] frame = message.ToBytes();
                    Assert.Equal(((int)row[1]).ToString("X4") + payload.Length.ToString("X4") + expected, Hex(frame), what + ": frame");
                }
            }
        }

        public static void LayoutEdges()
        {
            Assert.Equal("012F0000", Hex(new VersusReadyRequest().ToBytes()), "the empty request's frame");
            GameFlags.Instance.playerId = 1;
            var died = new PlayerDiedRequest();
            GameFlags.Instance.playerId = 2;
            Assert.Equal("00000002", Hex(died.Serialize()), "the own id as it is when serialised");
            Assert.Equal((short)0, NetMessage.Tenths(-0.05f), "-0.05 truncates toward zero");
            Assert.Equal((short)-32768, NetMessage.Tenths(3276.8f), "3276.8 wraps to 16 bits");
            Assert.Equal((short)-123, NetMessage.Tenths(-12.34f), "-12.34");
            foreach (int[] damage in new[] { new[] { 1, 1 }, new[] { 10, 4 }, new[] { 0, 0 }, new[] { 3, 2 } })
                Assert.Equal((short)damage[1], DamageRequest.Scale((short)damage[0]), "raw damage " + damage[0]);
            Assert.Equal(17, new UnitActionMessage(3, 0, 0, Vector3.zero, Vector3.zero).Serialize().Length, "kind 3: direction only");
            Assert.Equal(11, new UnitActionMessage(1, 0, 0, Vector3.zero).Serialize().Length, "kind 1: neither");
            Assert.Equal(18, new UnitActionMessage(7, 0, 0, Vector3.zero, Vector3.zero, 0).Serialize().Length, "kind 7: both");
            Assert.Equal(12, new UnitActionMessage(12, 0, 0, Vector3.zero, 0).Serialize().Length, "kind 12: extra only");
            Assert.Equal(23, new PlayerInfoRequest(0, 0, 0, 0, 0, null, 0).Serialize().Length, "101 is 15 + 2 × 4");
            Assert.Equal(10, new SceneStatusRequest(0, 0, 0, 0, 0, 0).Serialize().Length, "162 is 10 bytes");
            // Three prefixed texts of 100 bytes each: their sum passes a byte and stays whole.
            string hundred = new string('a', 100);
            Assert.Equal(303, new LoginMessage(hundred, hundred, hundred).Serialize().Length, "the login's size in 16 bits");
            Assert.Equal(5 + 101 + 201, new GameLoginMessage(hundred, 1, 0, hundred + hundred).Serialize().Length, "the game login's");
            Assert.Equal(12 + 201 + 201, new TextPairMessage(1, hundred + hundred, hundred + hundred).Serialize().Length, "the text pair's");
            using (var log = new NetLogCapture())
            {
                Assert.Equal((short)12, DropTakenRequest.FromDropName("Drop_3_12").value, "the number after the last \"_\"");
                Assert.True(DropTakenRequest.FromDropName("Drop_12x") == null, "no number after the last \"_\"");
                Assert.True(DropTakenRequest.FromDropName("Drop") == null, "no \"_\"");
                Assert.True(log.Has("no 120 sent"), "logged");
            }
        }

        public static void OversizedTextsAndPayloadsAreRefusedNotWrapped()
        {
            string long300 = new string('n', 300);
            Assert.Throws<ArgumentOutOfRangeException>(() => new LoginMessage(long300, "", "").ToBytes(), "a 300-byte text8");
            Assert.Throws<ArgumentOutOfRangeException>(() => new GameLoginMessage(long300, 1, 0, "").ToBytes(), "the game login's");
            Assert.Throws<ArgumentOutOfRangeException>(() => new TextPairMessage(1, "", long300).ToBytes(), "the text pair's");
            Assert.Equal(258, new LoginMessage(new string('n', 255), "", "").Serialize().Length, "255 bytes still fit");
            // 3 × 11000 item bytes do not fit a 16-bit length.
            var ids = new short[11000];
            Assert.Throws<ArgumentOutOfRangeException>(() => new ItemListMessage(ids, new byte[ids.Length], new short[0]).ToBytes(), "a 33004-byte payload");
        }

        public static void ListsCarryAtMost255EntriesWithTheirCount()
        {
            using (var log = new NetLogCapture())
            {
                var units = new List<UnitSnapshot>();
                for (int i = 0; i < 300; ++i)
                    units.Add(Unit(Vector3.zero));
                byte[] list = new SceneStateRequest(1, units, false).Serialize();
                Assert.Equal(4 + 14 * 255, list.Length, "137: 255 records");
                Assert.Equal(255, (int)list[2], "137: its count");

                var scenes = new List<SceneSnapshot>();
                for (int i = 0; i < 300; ++i)
                    scenes.Add(new SceneSnapshot { SceneKey = (byte)i });
                byte[] world = new WorldSnapshotRequest(scenes).Serialize();
                Assert.Equal(1 + 2 * 255, world.Length, "136: 255 scenes");
                Assert.Equal(255, (int)world[0], "136: its count");
                var group = new GroupSnapshot { GroupKey = 1 };
                group.Units.AddRange(units);
                var one = new SceneSnapshot { SceneKey = 1 };
                one.Groups.Add(group);
                Assert.Equal(1 + 2 + 2 + 16 * 255, new WorldSnapshotRequest(new List<SceneSnapshot> { one }).Serialize().Length, "136: 255 enemies");

                var slots = new byte[300];
                byte[] states = new ExploreGroupStatesRequest(1, slots, new short[300], new int[300]).Serialize();
                Assert.Equal(2 + 4 * 255, states.Length, "165: 255 items");
                Assert.Equal(255, (int)states[1], "165: its count");
                Assert.True(log.Has("carries 255 of 300"), "the rest logged");
            }
        }
    }
}
