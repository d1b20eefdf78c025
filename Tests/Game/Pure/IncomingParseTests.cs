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
            // 151, 154 and 155 count in 16 bits, 152 and 153 in 8.
            C<RemoteQuestsResponse>(151, "00000007 0002 000A 01 000B 02 0001 000C",
                r => r.playerId == 7 && r.questIds.Count == 2 && r.questIds[1] == 11 && r.progress[1] == 2 && r.completedIds.Count == 1
                     && r.completedIds[0] == 12),
            C<RemoteQuestsResponse>(151, "00000007 FFFF 0000", r => r.questIds.Count == 0 && r.completedIds.Count == 0),
            C<QuestSyncResponse>(152, "00000007 02 000A 000B", r => r.playerId == 7 && r.questIds.Count == 2 && r.questIds[1] == 11),
            C<QuestDoneResponse>(153, "00000007 01 000C", r => r.questIds.Count == 1 && r.questIds[0] == 12),
            C<RemoteQuestProgressResponse>(154, "00000007 0001 000A 03", r => r.questIds[0] == 10 && r.progress[0] == 3),
            C<RemoteCompletedQuestsResponse>(155, "00000007 0002 000A 000B", r => r.completedIds.Count == 2 && r.completedIds[1] == 11),
            // 114: the weapon type, place and direction in tenths, the element; 116 the same without one.
            C<ProjectileSpawnResponse>(114, "16 000A 0014 FFEC 0000 0000 000A 03",
                r => r.weaponType == 22 && r.position == new Vector3(1f, 2f, -2f) && r.direction == new Vector3(0f, 0f, 1f) && r.element == 3
                     && r.PrefabPath == GameLiterals.Weapons.RocketPrefab),
            C<ProjectileSpawnResponse>(114, "03 0000 0000 0000 000A 0000 0000 00", r => r.PrefabPath == GameLiterals.Weapons.RemoteShotPrefab),
            C<RemoteProjectileResponse>(116, "09 000A 0014 FFEC 0000 0000 000A",
                r => r.effectKind == 9 && r.direction.z == 1f && r.PrefabPath == GameLiterals.Weapons.RemoteBlastPrefab),
            C<RemoteProjectileResponse>(116, "1B 0000 0000 0000 0000 0000 000A", r => r.PrefabPath == GameLiterals.Weapons.RemoteBeamPrefab),
            C<RemoteProjectileResponse>(116, "01 0000 0000 0000 0000 0000 000A", r => r.PrefabPath == GameLiterals.Weapons.RemoteShotPrefab),
            C<SceneNoticeResponse>(164, "03 00000007", r => r.groupKey == 3 && r.playerId == 7),
            C<SceneNoticeResponse>(165, "04 00000008", r => r.groupKey == 4 && r.playerId == 8),
            C<ExploreGroupApplyResponse>(166, "05", r => r.groupKey == 5),
            // 167 and 191: slot, 16-bit value and flag per entry.
            C<ExploreGroupStatesResponse>(167, "05 02 00 0007 01 03 FFFF 02",
                r => r.groupKey == 5 && r.slots.Count == 2 && r.slots[1] == 3 && r.records[0].itemCode == 7
                     && r.records[0].state == ExploreItemStates.Open && r.records[1].itemCode == -1 && r.records[1].state == ExploreItemStates.Taken),
            C<ExploreGroupStatesResponse>(191, "05 00", r => r.slots.Count == 0),
            C<ExploreGroupSyncResponse>(168, "06", r => r.groupKey == 6),
            C<ItemGainResponse>(169, "0102", r => r.itemId == 258),
            C<ExploreItemStateResponse>(178, "05 02 0009 01", r => r.groupKey == 5 && r.slot == 2 && r.value == 9 && r.flag == 1),
            C<AreaStateResponse>(179, "03", r => r.state == 3),
            C<ServerRateResponse>(133, "00000096", r => r.rate == 150),
            C<UnitRevivedResponse>(157, "00000009 00000032 00000010", r => r.playerId == 9 && r.health == 50 && r.energy == 16),
            C<UnitAppearanceResponse>(170, "00000009 0A0B0C", r => r.playerId == 9 && r.appearance[0] == 10 && r.appearance[2] == 12),
            C<UnitLookValueResponse>(188, "00000009 0007", r => r.playerId == 9 && r.level == 7),
            C<UnitMarkerResponse>(195, "00000009 08", r => r.playerId == 9 && r.markerKind == 8 && r.show),
            C<UnitMarkerResponse>(196, "00000009 08", r => r.markerKind == 8 && !r.show),
            C<EmblemResponse>(180, "00000009 00000003", r => r.playerId == 9 && r.emblem == 3 && r.grant),
            C<EmblemResponse>(181, "00000009", r => r.playerId == 9 && !r.grant),
            C<UnitEnergyResponse>(187, "00000008 00000011 00000021", r => r.unitId == 8 && r.value == 17 && r.maximum == 33),
            C<LevelValueResponse>(104, "02 0007 000A 0000 0014 0003 04 01 00",
                r => r.kind == 2 && r.value == 7 && r.position == new Vector3(1f, 0f, 2f) && r.extra == 3 && r.extraByte == 4 && r.flagA && !r.flagB),
            C<UnitActionResponse>(111, "00000007 05", r => r.unitId == 7 && r.action == 5),
            C<UnitDamageResponse>(115, "00000001 00000002 00000003 00000004 00000005 00 00000006 01 07 08 09",
                r => r.attackerId == 1 && r.targetId == 2 && r.shield == 3 && r.energy == 4 && r.health == 5 && !r.silent
                     && r.shownAmount == 6 && r.critical && r.hitKind == 7 && r.noCredit == 8 && r.displayKind == 9),
            C<DropSpawnResponse>(119, "0003 000A 0000 0014 0000 000A 0000 0102",
                r => r.dropNumber == 3 && r.position == new Vector3(1f, 0f, 2f) && r.impulse == Vector3.up && r.itemId == 258),
            C<DropTakenResponse>(120, "FFFD", r => r.dropNumber == -3),
            // 121 in hundredths.
            C<UnitTimedStatsResponse>(121, "00000007 0096", r => r.unitId == 7 && r.value == 1.5f),
            C<UnitReviveResponse>(125, "00000007 0032", r => r.unitId == 7 && r.value == 50),
            C<KillReportResponse>(126, "00000001 00000002 00000003 0004 0005 01",
                r => r.killerId == 1 && r.assistantId == 2 && r.victimId == 3 && r.streak == 4 && r.secondCount == 5 && r.specialKill == 1),
            // 134: a summon record carries no group; its rotation is in degrees.
            C<PartyStateResponse>(134, "01 0000000B 01 02 01 0301 0902 0000 0000 01"
                                       + " 03 05 01 00000064 00000032 000A 0000 0014 0000 0384 0000 0001 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 FFFF",
                r => r.entries.Count == 1 && r.entries[0].playerId == 11 && r.entries[0].scene == 2 && r.entries[0].weapons[1].WeaponId == 9
                     && r.entries[0].summons.Count == 1 && r.entries[0].summons[0].slot == 3 && r.entries[0].summons[0].unitType == 1
                     && r.entries[0].summons[0].valueA == 100 && r.entries[0].summons[0].angles.y == 90f
                     && r.entries[0].summons[0].stats[0] == 1 && r.entries[0].summons[0].stats[15] == -1),
            C<PartyStateResponse>(134, "00", r => r.entries.Count == 0),
            C<QuestEventResponse>(142, "0000004D", r => r.configId == 77),
            C<RescueStateResponse>(156, "00000001 00000002 02", r => r.rescuerId == 1 && r.downedId == 2 && r.state == 2),
            C<UnitDiedResponse>(158, "00000009", r => r.playerId == 9),
            // 159: a length of 0 is no text.
            C<ChatLineResponse>(159, "02 4A6F 02 6869", r => r.sender == "Jo" && r.text == "hi" && r.Line == "Jo" + ChatLineResponse.Separator + "hi"),
            C<ChatLineResponse>(159, "00 02 6869", r => r.sender == null && r.Line == ChatLineResponse.Separator + "hi"),
            C<QuestGroupResponse>(160, "0007", r => r.groupId == 7),
            // 171: the owner and group, then the record of 134.
            C<SummonSpawnResponse>(171, "0000000B 00 03 05 01 00000064 00000032 000A 0000 0014 0000 0384 0000 0001 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 FFFF",
                r => r.ownerId == 11 && r.group == 0 && r.record.slot == 3 && r.record.level == 5 && r.record.unitType == 1
                     && r.record.valueB == 50 && r.record.position == new Vector3(1f, 0f, 2f) && r.record.stats[15] == -1),
            C<SummonCommandResponse>(172, "00 03 02 000A 0000 0014", r => r.ownerKind == 0 && r.unitKey == 3 && r.command == 2 && r.position.z == 2f),
            C<SummonHitResponse>(173, "00 03 00000032 00000001", r => r.unitKey == 3 && r.health == 50 && r.shield == 1),
            C<SummonTargetResponse>(174, "00 03 06 02", r => r.unitKey == 3 && r.targetGroup == 6 && r.targetSlot == 2),
            C<SummonDeathResponse>(175, "01 03", r => r.ownerKind == 1 && r.unitKey == 3),
            C<CompanionResetResponse>(177, "00000009 0014", r => r.playerId == 9 && r.value == 20),
            // 182: duration in tenths, the strength stored as its byte less 256.
            C<EnemyEffectResponse>(182, "06 02 0007 0032 FF",
                r => r.groupKey == 6 && r.slotKey == 2 && r.effectId == 7 && r.duration == 5f && r.strength == 255 && r.Magnitude == -1f),
            C<EnemyRosterSyncResponse>(183, "06", r => r.groupKey == 6),
            // 184: place and heading in tenths, negative ones too.
            C<SummonPoseResponse>(184, "00 03 000A FFF6 0014 0000 0384 0000",
                r => r.unitKey == 3 && r.position == new Vector3(1f, -1f, 2f) && r.angles == new Vector3(0f, 90f, 0f)),
            C<ExploreItemActivateResponse>(185, "0102", r => r.itemId == 258),
            C<UnitEffectShowResponse>(186, "00000009 01", r => r.playerId == 9 && r.hidden == 1),
            C<PlayerNoticeResponse>(189, "00000009 02", r => r.playerId == 9 && r.noticeKind == 2),
            C<QuestCounterResponse>(190, "00000009 000A 03", r => r.playerId == 9 && r.questId == 10 && r.value == 3),
            C<PlayerEffectResponse>(192, "00000009 0007 0002 0032 03 13 FFFE",
                r => r.targetId == 9 && r.effectId == 7 && r.configIndex == 2 && r.duration == 5f && r.count == 3 && r.effectKind == 19
                     && r.magnitude == -2),
            // 197: the amount is base times factor tenths, truncated toward zero.
            C<OwnDamageResponse>(197, "00000009 00000064 02 000F 0003 01 00000007",
                r => r.playerId == 9 && r.attackKind == 2 && r.Amount == 150 && r.stagger == 3 && r.knockDown && r.effectId == 7),
            C<OwnDamageResponse>(197, "00000009 FFFFFFF9 02 000F 0003 00 00000000", r => r.Amount == -10 && !r.knockDown),
            C<SummonAttackResponse>(198, "01 00000009 00 03", r => r.targetIsPlayer && r.targetId == 9 && r.ownerKind == 0 && r.unitKey == 3),
            C<UnitPopupResponse>(199, "00000009", r => r.playerId == 9),
            C<TeamScoreUpdateResponse>(302, "0005 0006 02 01 02 0003 03 03 0004",
                r => r.scoreA == 5 && r.scoreB == 6 && r.entries.Count == 2 && r.entries[1].key == 3 && r.entries[1].state == 3
                     && r.entries[1].points == 4),
            // 303: each row is followed by its extra value.
            C<TeamScoreInitResponse>(303, "0064 0005 0006 01 01 02 0003 0009",
                r => r.total == 100 && r.scoreB == 6 && r.entries.Count == 1 && r.entries[0].state == 2 && r.extras[0] == 9),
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
