using System.Collections.Generic;

namespace TarneGame
{
    // The requests that name the local player: its id is read from the game flags when the
    // message is serialised (NetworkLink.Send does it as it queues the message).

    // 152 and 153: a list of quest ids. 5 + 2n bytes; at most 255 ids.
    public abstract class QuestIdsRequest : NetMessage
    {
        public readonly List<short> QuestIds = new List<short>();

        protected QuestIdsRequest(short opcode, IList<short> ids) : base(opcode)
        {
            int count = NetLists.Capped(ids.Count, opcode, "quest ids");
            for (int i = 0; i < count; ++i)
            {
                QuestIds.Add(ids[i]);
                NetLog.Info("net: message " + opcode + " quest " + ids[i]);
            }
        }

        protected static IList<short> Truncated(IList<int> ids)
        {
            var list = new List<short>(ids.Count);
            foreach (int id in ids)
                list.Add((short)id);
            return list;
        }

        protected override int PayloadSize
        {
            get { return 5 + 2 * QuestIds.Count; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(GameFlags.Instance.playerId);
            buffer.WriteByte((byte)QuestIds.Count);
            foreach (short id in QuestIds)
                buffer.WriteInt16(id);
        }
    }

    public sealed class QuestListRequest : QuestIdsRequest
    {
        public QuestListRequest(short[] ids) : base(152, ids) { }
        public QuestListRequest(short id) : base(152, new[] { id }) { }
        public QuestListRequest(List<short> ids) : base(152, ids) { }
        public QuestListRequest(List<int> ids) : base(152, Truncated(ids)) { }
    }

    public sealed class QuestListBRequest : QuestIdsRequest
    {
        public QuestListBRequest(short[] ids) : base(153, ids) { }
        public QuestListBRequest(short id) : base(153, new[] { id }) { }
        public QuestListBRequest(List<short> ids) : base(153, ids) { }
    }

    // 154: a quest's progress. 7 bytes.
    public sealed class QuestProgressRequest : NetMessage
    {
        public short QuestId;
        public byte Progress;

        public QuestProgressRequest(short questId, byte progress) : base(154)
        {
            QuestId = questId;
            Progress = progress;
        }

        protected override int PayloadSize
        {
            get { return 7; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(GameFlags.Instance.playerId);
            buffer.WriteInt16(QuestId);
            buffer.WriteByte(Progress);
        }
    }

    // 156: the local player rescues a downed one (state 0) or stops (1). 9 bytes.
    public sealed class RescueStateRequest : NetMessage
    {
        public int TargetId;
        public byte State;

        public RescueStateRequest(int targetId, byte state) : base(156)
        {
            TargetId = targetId;
            State = state;
        }

        protected override int PayloadSize
        {
            get { return 9; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(GameFlags.Instance.playerId);
            buffer.WriteInt32(TargetId);
            buffer.WriteByte(State);
        }
    }

    // 158 and 200: the local player died, or went down. 4 bytes.
    public abstract class OwnIdRequest : NetMessage
    {
        protected OwnIdRequest(short opcode) : base(opcode) { }

        protected override int PayloadSize
        {
            get { return 4; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(GameFlags.Instance.playerId);
        }
    }

    public sealed class PlayerDiedRequest : OwnIdRequest
    {
        public PlayerDiedRequest() : base(158) { }
    }

    public sealed class PlayerDownedRequest : OwnIdRequest
    {
        public PlayerDownedRequest() : base(200) { }
    }

    // 200 without a payload: the local player used the marker. The server tells it from a player
    // going down (200 with the player's id) by its size.
    public sealed class MarkerMessage : NetMessage
    {
        public MarkerMessage() : base(200) { }

        protected override int PayloadSize
        {
            get { return 0; }
        }
    }
}
