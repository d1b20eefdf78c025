using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // The requests about the shared world: drops, enemy groups, explore items and scenes.

    // 119: a drop spawned, with its scatter impulse. 14 bytes.
    public sealed class DropSpawnRequest : NetMessage
    {
        public Vector3 Position, Impulse;
        public short ItemId;

        public DropSpawnRequest(short itemId, float posX, float posY, float posZ, float impulseX, float impulseY, float impulseZ)
            : base(119)
        {
            ItemId = itemId;
            Position = new Vector3(posX, posY, posZ);
            Impulse = new Vector3(impulseX, impulseY, impulseZ);
        }

        protected override int PayloadSize
        {
            get { return 14; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            Message104.WriteTenths(buffer, Position);
            Message104.WriteTenths(buffer, Impulse);
            buffer.WriteInt16(ItemId);
        }
    }

    // 120: a drop taken, named by the number after the last "_" of its object's name.
    public sealed class DropTakenRequest : Int16Message
    {
        public DropTakenRequest(short dropNumber) : base(120, dropNumber) { }

        // Null when the name has no 16-bit number after its last "_": nothing is sent then.
        public static DropTakenRequest FromDropName(string name)
        {
            int at = name == null ? -1 : name.LastIndexOf('_');
            short number;
            if (at < 0 || !short.TryParse(name.Substring(at + 1), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out number))
            {
                NetLog.Warning("net: drop \"" + name + "\" has no number after its last \"_\"; no 120 sent");
                return null;
            }
            return new DropTakenRequest(number);
        }
    }

    // 136: every enemy of the current city, scene by scene and group by group.
    public sealed class WorldSnapshotRequest : NetMessage
    {
        public readonly List<SceneSnapshot> Scenes = new List<SceneSnapshot>();

        public WorldSnapshotRequest(IList<SceneSnapshot> scenes) : base(136)
        {
            int sceneCount = NetLists.Capped(scenes.Count, 136, "scenes");
            for (int s = 0; s < sceneCount; ++s)
            {
                var scene = new SceneSnapshot { SceneKey = scenes[s].SceneKey };
                int groupCount = NetLists.Capped(scenes[s].Groups.Count, 136, "groups of scene " + scene.SceneKey);
                for (int g = 0; g < groupCount; ++g)
                {
                    GroupSnapshot source = scenes[s].Groups[g];
                    var group = new GroupSnapshot { GroupKey = source.GroupKey };
                    int unitCount = NetLists.Capped(source.Units.Count, 136, "enemies of group " + group.GroupKey);
                    group.Units.AddRange(source.Units.GetRange(0, unitCount));
                    scene.Groups.Add(group);
                }
                Scenes.Add(scene);
            }
        }

        protected override int PayloadSize
        {
            get
            {
                int total = 1;
                foreach (SceneSnapshot scene in Scenes)
                {
                    total += 2;
                    foreach (GroupSnapshot group in scene.Groups)
                        total += 2 + UnitSnapshot.SnapshotSize * group.Units.Count;
                }
                return total;
            }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte((byte)Scenes.Count);
            foreach (SceneSnapshot scene in Scenes)
            {
                buffer.WriteByte(scene.SceneKey);
                buffer.WriteByte((byte)scene.Groups.Count);
                foreach (GroupSnapshot group in scene.Groups)
                {
                    buffer.WriteByte(group.GroupKey);
                    buffer.WriteByte((byte)group.Units.Count);
                    foreach (UnitSnapshot unit in group.Units)
                        unit.WriteSnapshot(buffer);
                }
            }
        }
    }

    // 137: the state of one enemy group, or of one enemy of it. 17 bytes, or 4 + 14 per enemy.
    public sealed class SceneStateRequest : NetMessage
    {
        public byte GroupKey;
        public bool Single;
        public byte SlotKey;
        public bool Flagged;
        public readonly List<UnitSnapshot> Units = new List<UnitSnapshot>();

        // The one enemy of a group's slot; an absent enemy goes as a record of zeros.
        public SceneStateRequest(byte groupKey, byte slotKey, UnitSnapshot unit) : base(137)
        {
            GroupKey = groupKey;
            Single = true;
            SlotKey = slotKey;
            Units.Add(unit ?? new UnitSnapshot());
        }

        // The list form, with prepared records.
        public SceneStateRequest(byte groupKey, IList<UnitSnapshot> units, bool flagged) : base(137)
        {
            GroupKey = groupKey;
            Flagged = flagged;
            int count = NetLists.Capped(units.Count, 137, "enemies");
            for (int i = 0; i < count; ++i)
                Units.Add(units[i]);
        }

        protected override int PayloadSize
        {
            get { return Single ? 3 + UnitSnapshot.RecordSize : 4 + UnitSnapshot.RecordSize * Units.Count; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(GroupKey);
            buffer.WriteBool(Single);
            if (Single)
            {
                buffer.WriteByte(SlotKey);
                Units[0].WriteRecord(buffer);
                return;
            }
            buffer.WriteByte((byte)Units.Count);
            buffer.WriteBool(Flagged);
            foreach (UnitSnapshot unit in Units)
                unit.WriteRecord(buffer);
        }
    }

    // 139: ask for an enemy group's state, or one enemy's. 2 or 3 bytes.
    public sealed class SceneQueryRequest : NetMessage
    {
        public byte GroupKey;
        public bool Single;
        public byte SlotKey;

        public SceneQueryRequest(byte groupKey) : base(139)
        {
            GroupKey = groupKey;
        }

        public SceneQueryRequest(byte groupKey, byte slotKey) : base(139)
        {
            GroupKey = groupKey;
            Single = true;
            SlotKey = slotKey;
        }

        public override byte[] Serialize()
        {
            return Single ? new[] { GroupKey, (byte)1, SlotKey } : new[] { GroupKey, (byte)0 };
        }
    }

    // 138: which enemies of a roster's group exist already; the answer rebuilds the roster.
    public sealed class GroupQueryRequest : NetMessage
    {
        public byte GroupKey;
        public bool Flag;

        public GroupQueryRequest(byte groupKey) : base(138)
        {
            GroupKey = groupKey;
        }

        public override byte[] Serialize()
        {
            return new[] { GroupKey, Flag ? (byte)1 : (byte)0 };
        }
    }

    // 141: the sender leaves the enemy group.
    public sealed class WaveStateRequest : ByteMessage
    {
        public WaveStateRequest(byte groupKey) : base(141, groupKey) { }
    }

    // 162: a move to a stage or scene. 10 bytes.
    public sealed class SceneStatusRequest : NetMessage
    {
        public int UnitId;
        public byte Status, Value, MatchState, SceneId;
        public short Extra;

        // With the session's match state now.
        public SceneStatusRequest(int unitId, byte status, byte value, byte sceneId, short extra)
            : this(unitId, status, value, (byte)GameApp.Instance.netSession.matchState, sceneId, extra) { }

        public SceneStatusRequest(int unitId, byte status, byte value, byte matchState, byte sceneId, short extra) : base(162)
        {
            UnitId = unitId;
            Status = status;
            Value = value;
            MatchState = matchState;
            SceneId = sceneId;
            Extra = extra;
        }

        protected override int PayloadSize
        {
            get { return 10; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(UnitId);
            buffer.WriteByte(Status);
            buffer.WriteByte(Value);
            buffer.WriteByte(MatchState);
            buffer.WriteByte(SceneId);
            buffer.WriteInt16(Extra);
        }
    }

    // 163: the answer to an invitation.
    public sealed class InviteReplyRequest : Int32ByteMessage
    {
        public InviteReplyRequest(int playerId, bool accepted) : base(163, playerId, accepted ? (byte)1 : (byte)0) { }

        public int PlayerId { get { return value; } }
        public bool Accepted { get { return byteValue == 1; } }
    }

    public sealed class Opcode164Request : ByteMessage
    {
        public Opcode164Request(byte groupKey) : base(164, groupKey) { }
    }

    // 165: the states of one explore group: slot, value and the flag's low byte per item.
    public sealed class ExploreGroupStatesRequest : NetMessage
    {
        public byte GroupKey;
        public readonly List<byte> Slots = new List<byte>();
        public readonly List<short> Values = new List<short>();
        public readonly List<int> Flags = new List<int>();

        public ExploreGroupStatesRequest(byte groupKey, IList<byte> slots, IList<short> values, IList<int> flags) : base(165)
        {
            GroupKey = groupKey;
            int count = NetLists.Capped(System.Math.Min(slots.Count, System.Math.Min(values.Count, flags.Count)), 165, "items");
            for (int i = 0; i < count; ++i)
            {
                Slots.Add(slots[i]);
                Values.Add(values[i]);
                Flags.Add(flags[i]);
            }
        }

        protected override int PayloadSize
        {
            get { return 4 * Slots.Count + 2; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(GroupKey);
            buffer.WriteByte((byte)Slots.Count);
            for (int i = 0; i < Slots.Count; ++i)
            {
                buffer.WriteByte(Slots[i]);
                buffer.WriteInt16(Values[i]);
                buffer.WriteByte((byte)Flags[i]);
            }
        }
    }

    // 168: one explore item's state. The constructor takes the flag before the value.
    public sealed class ExploreItemStateRequest : NetMessage
    {
        public byte GroupKey, Slot, Flag;
        public short Value;

        public ExploreItemStateRequest(byte groupKey, byte slot, byte flag, short value) : base(168)
        {
            GroupKey = groupKey;
            Slot = slot;
            Flag = flag;
            Value = value;
        }

        protected override int PayloadSize
        {
            get { return 5; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(GroupKey);
            buffer.WriteByte(Slot);
            buffer.WriteInt16(Value);
            buffer.WriteByte(Flag);
        }
    }

    public sealed class ItemPickedRequest : Int16Message
    {
        public ItemPickedRequest(short itemId) : base(169, itemId) { }
    }

    public sealed class BattleFlagRequest : NetMessage
    {
        public byte Value;
        public bool Flag;

        public BattleFlagRequest(byte value, bool flag) : base(177)
        {
            Value = value;
            Flag = flag;
        }

        public override byte[] Serialize()
        {
            return new[] { Value, Flag ? (byte)1 : (byte)0 };
        }
    }

    public sealed class UnitValueRequest : NetMessage
    {
        public int UnitId;
        public short Value;

        public UnitValueRequest(int unitId, short value) : base(178)
        {
            UnitId = unitId;
            Value = value;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(UnitId);
            buffer.WriteInt16(Value);
        }
    }

    public sealed class ExploreItemOpenRequest : Int16Message
    {
        public ExploreItemOpenRequest(short itemId) : base(185, itemId) { }
    }

    public sealed class InviteStateRequest : Int32ByteMessage
    {
        public InviteStateRequest(int playerId, byte state) : base(190, playerId, state) { }

        public int PlayerId { get { return value; } }
        public byte State { get { return byteValue; } }
    }

    public sealed class WorldValueRequest : Int16Message
    {
        public WorldValueRequest(short value) : base(191, value) { }
    }
}
