using System.Collections.Generic;
using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // The quests other players of the session hold and finish. A quest one of them holds that the
    // local player may take is taken here too, and the server hears of the ones taken (152).
    static class SharedQuests
    {
        // The quest ids and progress values of a list with a 16-bit count; a count below 0 reads
        // nothing, and a count past the payload's end fails the frame.
        public static void ReadPairs(ByteBuffer reader, List<short> ids, List<byte> progress)
        {
            int n = reader.ReadInt16();
            for (int i = 0; i < n; ++i)
            {
                ids.Add(reader.ReadInt16());
                if (progress != null)
                    progress.Add(reader.ReadByte());
            }
        }

        public static void ReadIds8(ByteBuffer reader, List<short> ids)
        {
            int n = reader.ReadByte();
            for (int i = 0; i < n; ++i)
                ids.Add(reader.ReadInt16());
        }

        public static QuestLog RemoteLog(int playerId)
        {
            Player unit = Find(playerId);
            return unit == null || unit.data == null ? null : unit.data.questLog;
        }

        // The other player's quests become its entries; each the local log can take is taken.
        // The ids taken, or an empty list.
        public static List<short> Share(QuestLog remote, List<short> ids, List<byte> progress)
        {
            var accepted = new List<short>();
            QuestLog local = App.playerData == null ? null : App.playerData.questLog;
            for (int i = 0; i < ids.Count; ++i)
            {
                remote.SetRemoteQuest(ids[i], progress == null ? 1 : progress[i]);
                if (local != null && !local.IsActive(ids[i]) && local.CanAccept(ids[i]) && local.Accept(ids[i]) != null)
                    accepted.Add(ids[i]);
            }
            return accepted;
        }

        public static void Completed(QuestLog remote, List<short> ids)
        {
            foreach (short id in ids)
                remote.AddCompleted(id);
        }

        // The taken quests to the server, and the characters' markers shown anew.
        public static void Report(List<short> accepted, bool refreshMarkers)
        {
            if (accepted.Count == 0 || App.netClient == null)
                return;
            App.netClient.Send(new QuestListRequest(accepted));
            if (refreshMarkers && App.levelContext != null)
                App.levelContext.RefreshNpcQuestMarkers();
        }
    }

    // 151: all quests of another player: the active ones with their progress, then the done ones.
    public sealed class RemoteQuestsResponse : NetReply
    {
        public int playerId;
        public readonly List<short> questIds = new List<short>();
        public readonly List<byte> progress = new List<byte>();
        public readonly List<short> completedIds = new List<short>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            SharedQuests.ReadPairs(reader, questIds, progress);
            SharedQuests.ReadPairs(reader, completedIds, null);
        }

        public override void Handle()
        {
            QuestLog remote = SharedQuests.RemoteLog(playerId);
            if (remote == null)
                return;
            remote.completed.Clear();
            SharedQuests.Completed(remote, completedIds);
            remote.ClearActive();
            SharedQuests.Report(SharedQuests.Share(remote, questIds, progress), false);
            QuestJournalPanel.TellMemberQuests(remote, questIds, true);
        }
    }

    // 154: another player's active quests and their progress; an empty list changes nothing.
    public sealed class RemoteQuestProgressResponse : NetReply
    {
        public int playerId;
        public readonly List<short> questIds = new List<short>();
        public readonly List<byte> progress = new List<byte>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            SharedQuests.ReadPairs(reader, questIds, progress);
        }

        public override void Handle()
        {
            if (questIds.Count == 0)
                return;
            QuestLog remote = SharedQuests.RemoteLog(playerId);
            if (remote == null)
                return;
            remote.ClearActive();
            SharedQuests.Report(SharedQuests.Share(remote, questIds, progress), true);
            QuestJournalPanel.TellMemberQuests(remote, questIds, true);
        }
    }

    // 155: another player's completed quests; an empty list changes nothing.
    public sealed class RemoteCompletedQuestsResponse : NetReply
    {
        public int playerId;
        public readonly List<short> completedIds = new List<short>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            SharedQuests.ReadPairs(reader, completedIds, null);
        }

        public override void Handle()
        {
            if (completedIds.Count == 0)
                return;
            QuestLog remote = SharedQuests.RemoteLog(playerId);
            if (remote == null)
                return;
            remote.completed.Clear();
            SharedQuests.Completed(remote, completedIds);
            QuestJournalPanel.TellMemberCompleted();
        }
    }

    // 152 and 153: a player's quest ids with an 8-bit count; each is logged as it is applied.
    public abstract class PlayerQuestIdsResponse : NetReply
    {
        public int playerId;
        public readonly List<short> questIds = new List<short>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            SharedQuests.ReadIds8(reader, questIds);
        }

        public override void Handle()
        {
            foreach (short id in questIds)
                Log(What + " quest " + id + " of " + playerId);
            QuestLog remote = SharedQuests.RemoteLog(playerId);
            if (remote != null)
                Apply(remote);
        }

        protected abstract string What { get; }

        protected abstract void Apply(QuestLog remote);
    }

    // 152: quests another player shares: each becomes its entry at progress 1.
    public sealed class QuestSyncResponse : PlayerQuestIdsResponse
    {
        protected override string What { get { return "shared"; } }

        protected override void Apply(QuestLog remote)
        {
            SharedQuests.Report(SharedQuests.Share(remote, questIds, null), true);
            QuestJournalPanel.TellMemberQuests(remote, questIds, false);
        }
    }

    // 153: quests another player completed. An open journal lists anew, and the selected quest's
    // markers and members follow: the player no longer carries it.
    public sealed class QuestDoneResponse : PlayerQuestIdsResponse
    {
        protected override string What { get { return "completed"; } }

        protected override void Apply(QuestLog remote)
        {
            SharedQuests.Completed(remote, questIds);
            QuestJournalPanel.TellMemberCompleted();
        }
    }
}
