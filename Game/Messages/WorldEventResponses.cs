using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // 104: a level value set on the host's device; the client reads it and keeps its own.
    public sealed class LevelValueResponse : NetReply
    {
        // A level whose scene holds an object of this name keeps the host's value.
        public const string ObjectName = "LevelValue";

        public byte kind;
        public short value;
        public Vector3 position;
        public short extra;
        public byte extraByte;
        public bool flagA;
        public bool flagB;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            kind = reader.ReadByte();
            value = reader.ReadInt16();
            position = TenthsVector(reader);
            extra = reader.ReadInt16();
            extraByte = reader.ReadByte();
            flagA = reader.ReadBool();
            flagB = reader.ReadBool();
        }

        public override void Handle()
        {
            LevelContext context = App.levelContext;
            if (context == null || GameFlags.Instance.IsHost || GameObject.Find(ObjectName) == null)
                return;
            context.levelValue = value;
        }
    }

    // 142: a quest event by its configuration entry, whose value the local quest log reports.
    public sealed class QuestEventResponse : NetReply
    {
        public int configId;

        public override void Deserialize(byte[] payload)
        {
            configId = Reader(payload).ReadInt32();
        }

        public override void Handle()
        {
            if (App.worldState == null)
                return;
            short value;
            if (!GameConfig.Instance.questEvents.TryGetValue(configId, out value))
            {
                Log("quest event " + configId + ": no such entry");
                return;
            }
            App.playerData.questLog.OnReport(value);
        }
    }

    // 159: a chat line of another player. Neither part may carry the HUD's colour codes.
    public sealed class ChatLineResponse : NetReply
    {
        public const string Separator = ": ";

        public string sender;
        public string text;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            sender = reader.ReadString8();
            text = reader.ReadString8();
        }

        public string Line
        {
            get { return WidgetTools.StripSymbols(sender ?? "") + Separator + WidgetTools.StripSymbols(text ?? ""); }
        }

        public override void Handle()
        {
            UserStateHUD.Instance.MessageLog.AddLine(Line);
        }
    }

    // 160: the session's quest group.
    public sealed class QuestGroupResponse : NetReply
    {
        public short groupId;

        public override void Deserialize(byte[] payload)
        {
            groupId = Reader(payload).ReadInt16();
        }

        // The session's shared chain; the local player tracks it when he holds one of its quests.
        public override void Handle()
        {
            PlayerData data = App.playerData;
            GameFlags.Instance.sharedChain = groupId;
            if (data == null || data.questLog == null)
                return;
            CharacterRecord record = data.record;
            short before = record.trackedChain;
            if (data.questLog.HoldsChain(groupId))
                record.trackedChain = groupId;
            if (record.trackedChain != before)
                data.questLog.FlashQuestHud(kHudFlash);
            QuestJournalPanel journal = SharedQuests.OpenJournal();
            if (journal != null)
                journal.OnTrackedQuestChanged(ChainQuest(data.questLog));
        }

        // The quest of the session's chain the journal marks: the local player's under way, else
        // another player's; 0 when no one holds one.
        int ChainQuest(QuestLog local)
        {
            QuestState state = local.FindActiveInChain(groupId);
            WorldState world = World;
            if (state == null && world != null)
                foreach (Player p in world.players)
                    if (state == null && p != null && !p.IsLocalPlayer() && p.data != null)
                        state = p.data.questLog.FindActiveInChain(groupId);
            return state != null ? state.questId : 0;
        }

        const float kHudFlash = 0.1f;
    }

    // 182: a timed effect put on an enemy; the strength is stored as its byte less 256.
    public sealed class EnemyEffectResponse : NetReply
    {
        public byte groupKey;
        public byte slotKey;
        public short effectId;
        public float duration;
        public byte strength;

        public float Magnitude { get { return strength - 256; } }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            slotKey = reader.ReadByte();
            effectId = reader.ReadInt16();
            duration = Tenths(reader.ReadInt16());
            strength = reader.ReadByte();
        }

        const int kSlowKind = 19;

        public override void Handle()
        {
            WorldState world = World;
            Enemy enemy = world == null ? null : world.GetCurrentSceneEntry(groupKey, slotKey);
            if (enemy == null || !enemy.CanAct())
                return;
            if (!(duration > 0f))
            {
                Log("enemy effect " + effectId + " of " + groupKey + "/" + slotKey + " with duration " + duration + " refused");
                return;
            }
            enemy.AddTimedEffect(TimedEffect.ForUnit(effectId, duration, 1, kSlowKind, Magnitude, null));
        }
    }

    // 183: the group's enemy roster takes the enemies it knows again.
    public sealed class EnemyRosterSyncResponse : NetReply
    {
        public byte groupKey;

        public override void Deserialize(byte[] payload)
        {
            groupKey = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            EnemyRoster roster = EnemyRoster.Find(groupKey);
            FlowLog.Write("enemy group " + groupKey + ": the server resyncs it, " + (roster != null ? "its roster takes its enemies again" : "no roster of it here"));
            if (roster != null)
                roster.Rebuild();
        }
    }

    // 185: an explore item opened on another device.
    public sealed class ExploreItemActivateResponse : NetReply
    {
        public short itemId;

        public override void Deserialize(byte[] payload)
        {
            itemId = Reader(payload).ReadInt16();
        }

        // The chest another player opened shows open here too: its effect only, with no roll of
        // this player's own and no opened flag in the world state.
        public override void Handle()
        {
            foreach (GameObject tagged in GameObject.FindGameObjectsWithTag(TagNames.chest))
            {
                var chest = tagged.GetComponent<TreasureChest>();
                if (chest == null || chest.ChestId != itemId)
                    continue;
                chest.OpenedRemotely();
                return;
            }
        }
    }

    // 189: a notice about a player (kinds 0-3) for the HUD's queue.
    public sealed class PlayerNoticeResponse : NetReply
    {
        public const string Separator = " ";
        static readonly string[] Keys = { "hud.playerNotice0", "hud.playerNotice1", "hud.playerNotice2", "hud.playerNotice3" };

        public int playerId;
        public byte noticeKind;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            noticeKind = reader.ReadByte();
        }

        public override void Handle()
        {
            string text = noticeKind < Keys.Length ? LocalizationManager.Instance.GetText(Keys[noticeKind]) : "";
            string name;
            if (playerId == GameFlags.Instance.playerId)
                name = App.playerData.record.name;
            else
            {
                if (noticeKind == 2)
                    return;
                Player unit = Find(playerId);
                if (unit == null)
                {
                    Log("a notice for player " + playerId + ", who is not here");
                    return;
                }
                name = unit.data != null ? unit.data.record.name : unit.unitName;
            }
            UserStateHUD.Instance.MessageQueue.PostText(name + Separator + text);
        }
    }

    // 190: another player's progress on one of its active quests.
    public sealed class QuestCounterResponse : NetReply
    {
        public int playerId;
        public short questId;
        public byte value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            questId = reader.ReadInt16();
            value = reader.ReadByte();
        }

        public override void Handle()
        {
            Player unit = Find(playerId);
            if (unit == null || unit.data == null || unit.data.questLog == null)
                return;
            QuestState state = unit.data.questLog.FindActive(questId);
            if (state != null)
                state.status = value;
        }
    }

    // 192: a timed effect another player put on the local player.
    public sealed class PlayerEffectResponse : NetReply
    {
        public int targetId;
        public short effectId;
        public short configIndex;
        public float duration;
        public byte count;
        public byte effectKind;
        public short magnitude;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            targetId = reader.ReadInt32();
            effectId = reader.ReadInt16();
            configIndex = reader.ReadInt16();
            duration = Tenths(reader.ReadInt16());
            count = reader.ReadByte();
            effectKind = reader.ReadByte();
            magnitude = reader.ReadInt16();
        }

        const int kSlowKind = 19;
        const byte kSlowMarker = 8;

        // Another player's effect on the local player, by its buff record 10 x index + 1.
        public override void Handle()
        {
            WorldState world = World;
            if (targetId != GameFlags.Instance.playerId || world == null || world.LocalPlayer == null)
                return;
            BuffConfig config;
            short entry = (short)(10 * configIndex + 1);
            if (!GameConfig.Instance.buffs.TryGetValue(entry, out config))
            {
                Log("player effect " + effectId + ": no buff record " + entry);
                return;
            }
            if (!(duration > 0f))
            {
                Log("player effect " + effectId + " with duration " + duration + " refused");
                return;
            }
            TimedEffect effect = TimedEffect.ForUnit(effectId, duration, count, effectKind, magnitude, config);
            world.LocalPlayer.skillSet.AddSkill(effect);
            effect.Stamp();
            FlowLog.Write("skill: effect " + effectId + " of another player's skill " + configIndex + " (" + LocalizationManager.Instance.GetText(config.name) +
                          ") on the hero for " + duration + " s: stat " + effectKind + " " + magnitude);
            if (effectKind == kSlowKind && App.netClient != null)
                App.netClient.Send(new UnitMarkerRequest(kSlowMarker));
        }
    }

    // A team's row of the score board in 302 and 303.
    public struct TeamScoreEntry
    {
        public byte key;
        public byte state;
        public short points;

        public static TeamScoreEntry Read(ByteBuffer reader)
        {
            return new TeamScoreEntry { key = reader.ReadByte(), state = reader.ReadByte(), points = reader.ReadInt16() };
        }
    }

    // 302: the match's scores and the rows that changed.
    public sealed class TeamScoreUpdateResponse : NetReply
    {
        public short scoreA;
        public short scoreB;
        public readonly List<TeamScoreEntry> entries = new List<TeamScoreEntry>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            scoreA = reader.ReadInt16();
            scoreB = reader.ReadInt16();
            int count = reader.ReadByte();
            for (int i = 0; i < count; ++i)
                entries.Add(TeamScoreEntry.Read(reader));
        }

        // Rows the board lacks are skipped; a state above 2 keeps the row's owner. The scores also
        // go to the versus match state that the HUD's scoreboard reads: versus play (mode 3) has
        // no board, which only the team mode makes, and its kills would never reach the HUD.
        public override void Handle()
        {
            App.versusMatch.scoreA = scoreA;
            App.versusMatch.scoreB = scoreB;
            TeamState board = App.teamState;
            if (board == null)
                return;
            board.team0.TeamValue = scoreA;
            board.team1.TeamValue = scoreB;
            foreach (TeamScoreEntry entry in entries)
            {
                TargetPointInfo row;
                if (!board.points.TryGetValue(entry.key, out row))
                    continue;
                row.SetState(entry.state);
                row.ValueA = entry.points;
            }
        }
    }

    // 303: the match's whole score board, each row with its extra value.
    public sealed class TeamScoreInitResponse : NetReply
    {
        public short total;
        public short scoreA;
        public short scoreB;
        public readonly List<TeamScoreEntry> entries = new List<TeamScoreEntry>();
        public readonly List<short> extras = new List<short>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            total = reader.ReadInt16();
            scoreA = reader.ReadInt16();
            scoreB = reader.ReadInt16();
            int count = reader.ReadByte();
            for (int i = 0; i < count; ++i)
            {
                entries.Add(TeamScoreEntry.Read(reader));
                extras.Add(reader.ReadInt16());
            }
        }

        public override void Handle()
        {
            TeamState board = App.teamState;
            if (board == null)
                return;
            board.total = total;
            board.team0.TeamValue = scoreA;
            board.team1.TeamValue = scoreB;
            board.points.Clear();
            for (int i = 0; i < entries.Count; ++i)
                board.points[entries[i].key] = new TargetPointInfo(null, entries[i].state, entries[i].points, extras[i]);
        }
    }
}
