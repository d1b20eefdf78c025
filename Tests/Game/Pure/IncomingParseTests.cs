using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The in-game messages read from literal payloads: each reads its fields in wire order, and
    // each one byte short fails, which drops the frame.
    [PureManaged]
    public static class IncomingParseTests
    {
        static byte[] Bytes(string hex)
        {
            hex = hex.Replace(" ", "");
            var bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
            return bytes;
        }

        struct Case
        {
            public short opcode;
            public Type kind;
            public string payload;
            public Func<NetReply, bool> check;
        }

        static Case C<T>(short opcode, string payload, Func<T, bool> check) where T : NetReply
        {
            return new Case { opcode = opcode, kind = typeof(T), payload = payload, check = r => check((T)r) };
        }

        static readonly Case[] Cases =
        {
            // Tenths: 123 is 12.3, -5 is -0.5.
            C<UnitMoveResponse>(102, "00000007 007B FFFB 0000 0384 00002710",
                r => r.unitId == 7 && r.position == new Vector3(12.3f, -0.5f, 0f) && r.heading == 90f && r.stamp == 10000),
            // 105: a player id only for kind 1, owner kind and key only for kind 4.
            C<EnemyTargetResponse>(105, "01 02 01 00000007", r => r.groupKey == 1 && r.slotKey == 2 && r.targetId == 7),
            C<EnemyTargetResponse>(105, "01 02 04 00 05", r => r.targetKind == 4 && r.ownerKind == 0 && r.unitKey == 5 && r.targetId == 0),
            C<EnemyTargetResponse>(105, "01 02 03", r => r.targetKind == 3 && r.targetId == 0),
            // 106: code 3 adds a vector (17 bytes), 7 a vector and a byte (18), 12 a byte (12), 1 nothing (11).
            C<EnemyActionResponse>(106, "03 01 02 0000 000A 0000 0014 0001 0000 FFFF",
                r => r.actionCode == 3 && r.position == new Vector3(1f, 0f, 2f) && r.vector == new Vector3(0.1f, 0f, -0.1f)),
            C<EnemyActionResponse>(106, "07 01 02 0000 000A 0000 0014 0001 0000 FFFF 09", r => r.vector.x == 0.1f && r.extra == 9),
            C<EnemyActionResponse>(106, "0C 01 02 0000 000A 0000 0014 09", r => r.vector == Vector3.zero && r.extra == 9),
            C<EnemyActionResponse>(106, "01 01 02 0005 000A 0000 0014", r => r.value == 5 && r.extra == 0 && r.slotKey == 2),
            C<EnemyHitResponse>(108, "01 02 00000032 00000064 0000000A 00000007 01 02 03 04",
                r => r.damage == 50 && r.health == 100 && r.shield == 10 && r.attackerId == 7 && r.critical
                     && r.element == 2 && r.kind == 3 && r.damageType == 4),
            // 162: kind 0 reads the inviter and the type's fields; 1 and 2 a value and the ids;
            // kind 5 only its two bytes.
            C<InvitationResponse>(162, "00 02 00000007 01 2A FFFE",
                r => r.handler is LevelInvitationHandler && r.inviterId == 7 && r.area == 1 && r.level == 42 && r.position == -2),
            C<InvitationResponse>(162, "00 00 00000007 03", r => r.handler is PanelInvitationHandler && r.area == 3),
            C<InvitationResponse>(162, "00 03 00000009", r => r.handler is ReturnInvitationHandler && r.inviterId == 9),
            C<InvitationResponse>(162, "01 01 00000000 00000002 00000003 00000004",
                r => r.kind == 1 && r.memberIds.Count == 2 && r.memberIds[1] == 4),
            C<InvitationResponse>(162, "05 02", r => r.kind == 5 && r.handler is LevelInvitationHandler),
            C<MatchStartResponse>(300, "03", r => r.round == 3),
            C<MatchResultResponse>(304, "02 FF9C", r => r.result == 2 && r.reward == -100),
            C<UnitModeStatsResponse>(305, "00000005 0001 0002 0003 0004 0005",
                r => r.playerId == 5 && r.stats.kills == 1 && r.stats.deaths == 2 && r.stats.assists == 3 && r.stats.counterE == 5),
            // 132: id, name, grade, city, scene, weapon slot, five values, looks A-C, four weapons,
            // three appearance bytes, look D.
            C<PlayerJoinResponse>(132, "0000000B 02 4A6F 09 01 02 01 00000064 00000064 00000032 00000032 00000000 02 01 0005"
                                       + " 0301 0902 0000 0000 0A0B0C 01",
                r => r.profile.PlayerId == 11 && r.profile.Name == "Jo" && r.profile.Grade == 9 && r.profile.SceneKey == 2
                     && r.profile.LookValueC == 5 && r.profile.Weapons[1].WeaponId == 9 && r.profile.Weapons[1].Level == 2
                     && r.profile.Appearance[2] == 12 && r.profile.LookValueD == 1),
            C<PlayerLoadoutResponse>(135, "0000000B 01 02 01 0301 0902 0000 0000",
                r => r.playerId == 11 && r.city == 1 && r.scene == 2 && r.selected == 1 && r.weapons[1].WeaponId == 9),
            C<UnitWeaponsResponse>(143, "0000000B 0301 0902 0000 0000 01", r => r.weapons[0].Level == 1 && r.selected == 1),
            C<UnitDownedResponse>(200, "0000000B", r => r.playerId == 11),
            C<RoomRosterResponse>(101, "01 0000000B 02 4A6F 09 01 02 01 00000064 00000064 00000032 00000032 00000000 02 01 0005"
                                       + " 0301 0902 0000 0000 0A0B0C 01 64 01 02 32 0007 FFFF",
                r => r.players.Count == 1 && r.players[0].Name == "Jo" && r.rateA == 1f && r.settingC == 2 && r.rateD == 0.5f
                     && r.limitA == 7 && r.limitB == -1),
            C<UnitFlagsResponse>(103, "00000002 01 02", r => r.unitId == 2 && r.flagA && !r.flagB),
            C<UnitVitalsResponse>(110, "00000003 00000064 00000032 0000000A",
                r => r.unitId == 3 && r.health == 100 && r.energy == 50 && r.shield == 10),
            C<PlayerLeaveResponse>(113, "FFFFFFFE", r => r.playerId == -2),
            C<UnitNoticeResponse>(117, "00000001 FF 02", r => r.unitId == 1 && r.valueA == 255 && r.valueB == 2),
            C<UnitAttributesResponse>(122, "00000004 00000001 00000002 00000003 00000004 00000005 00000006",
                r => r.unitId == 4 && r.values[0] == 1 && r.values[5] == 6),
            C<SilentNoticeResponse>(123, "09 00000100", r => r.value == 9 && r.number == 256),
            C<UnitFloatValueResponse>(124, "00000005 FFFF", r => r.unitId == 5 && r.value == -1),
            C<UnitGradeResponse>(129, "00000006 0B", r => r.unitId == 6 && r.grade == 11),
            C<UnitHealthResponse>(176, "00000007 00000010 00000020", r => r.unitId == 7 && r.value == 16 && r.maximum == 32),
            // 137 and 139: an enemy number only in the single form.
            C<EnemyGroupResetResponse>(137, "06 00", r => r.groupKey == 6 && !r.single && r.slotKey == 0),
            C<EnemyGroupResetResponse>(137, "06 01 02", r => r.single && r.slotKey == 2),
            C<EnemyGroupQueryResponse>(139, "06 01 02", r => r.groupKey == 6 && r.single && r.slotKey == 2),
            C<EnemyGroupQueryResponse>(139, "06 00", r => !r.single && r.slotKey == 0),
            // 138: the single record is 18 bytes, a list record 17 with states only and 24 with the
            // placing fields; the engaged ids close each form.
            C<SceneStateResponse>(138, "01 06 02 00 00000064 00000007 0064 05 01 000A 0000 0014 01 000003EA",
                r => r.single && r.slotKey == 2 && r.records.Count == 1 && r.records[0].memberIndex == 2 && r.records[0].health == 100
                     && r.records[0].valuePool == 7 && r.records[0].speed == 100 && r.records[0].level == 5 && r.records[0].variantFlag == 1
                     && r.records[0].position == new Vector3(1f, 0f, 2f) && r.ids.Count == 1 && r.ids[0] == 1002),
            C<SceneStateResponse>(138, "00 06 01 02 02 00000064 00000007 0064 000A 0000 0014 03 00000032 00000000 0032 0000 0000 0000"
                                       + " 02 000003EA 000003E9",
                r => r.stateOnly && r.records.Count == 2 && r.records[1].memberIndex == 3 && r.records[1].health == 50
                     && r.records[0].position == new Vector3(1f, 0f, 2f) && r.records[0].enemyType == 0 && r.ids[1] == 1001),
            C<SceneStateResponse>(138, "00 06 00 01 02 00000064 00000007 0064 04 0000004D 05 01 000A 0000 0014 00",
                r => !r.stateOnly && r.records.Count == 1 && r.records[0].enemyType == 4 && r.records[0].configId == 77
                     && r.records[0].level == 5 && r.records[0].position.z == 2f && r.ids.Count == 0),
            C<EnemyTrackAddResponse>(140, "01 06 02 000003EA", r => r.single && r.groupKey == 6 && r.slotKey == 2 && r.playerId == 1002),
            C<EnemyTrackAddResponse>(140, "00 06 000003EA", r => !r.single && r.groupKey == 6 && r.playerId == 1002),
            C<EnemyTrackRemoveResponse>(141, "06 000003EA", r => r.groupKey == 6 && r.playerId == 1002),
            C<UnitEnergyResponse>(187, "00000008 00000011 00000021", r => r.unitId == 8 && r.value == 17 && r.maximum == 33),
        };

        public static void EachMessageReadsItsFieldsInWireOrder()
        {
            foreach (Case c in Cases)
            {
                NetReply reply = NetReply.Create(c.opcode);
                Assert.True(reply != null && reply.GetType() == c.kind, "opcode " + c.opcode + " makes a " + c.kind.Name);
                reply.Deserialize(Bytes(c.payload));
                Assert.True(c.check(reply), c.kind.Name + " read " + c.payload);
            }
        }

        public static void ExtraBytesAreIgnored()
        {
            foreach (Case c in Cases)
            {
                NetReply reply = NetReply.Create(c.opcode);
                reply.Deserialize(Bytes(c.payload + " AB CD"));
                Assert.True(c.check(reply), c.kind.Name + " with two bytes more");
            }
        }

        public static void InvitationsThatCannotBeReadAreDropped()
        {
            var bad = new[]
            {
                "00 04 00000007",                  // no type 4
                "02 09 00000000 00000000",         // nor 9, for a closing either
                "01 00 00000000 00000003 00000001", // three ids, one present
            };
            foreach (string payload in bad)
                Assert.Throws<ArgumentOutOfRangeException>(() => NetReply.Create(162).Deserialize(Bytes(payload)), payload);
            var other = (InvitationResponse)NetReply.Create(162);
            other.Deserialize(Bytes("05 04"));
            Assert.True(other.handler == null, "another kind of a type above 3 is read and does nothing");
            var none = (InvitationResponse)NetReply.Create(162);
            none.Deserialize(Bytes("02 01 00000000 FFFFFFFF"));
            Assert.Equal(0, none.memberIds.Count, "a negative count appends nothing");
            Assert.Equal(0, InvitationResponse.HandlerFor(1).MemberIds.Count, "reading leaves the shared handler alone");
        }

        public static void OneByteShortFails()
        {
            foreach (Case c in Cases)
            {
                byte[] full = Bytes(c.payload);
                var shorter = new byte[full.Length - 1];
                Array.Copy(full, shorter, shorter.Length);
                NetReply reply = NetReply.Create(c.opcode);
                Assert.Throws<ArgumentOutOfRangeException>(() => reply.Deserialize(shorter), c.kind.Name + " one byte short");
                Assert.Throws<ArgumentOutOfRangeException>(() => NetReply.Create(c.opcode).Deserialize(null), c.kind.Name + " without a payload");
            }
        }
    }
}
