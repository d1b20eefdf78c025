using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // A controlled unit of another player as the server relays it (in 134 and 171).
    public sealed class SummonRecord
    {
        public byte slot;
        public byte level;
        public byte unitType;
        public int valueA;
        public int valueB;
        public Vector3 position;
        public Vector3 angles;
        public readonly short[] stats = new short[UnitSnapshotMessage.ValueCount];

        public void Read(ByteBuffer reader)
        {
            slot = reader.ReadByte();
            level = reader.ReadByte();
            unitType = reader.ReadByte();
            valueA = reader.ReadInt32();
            valueB = reader.ReadInt32();
            position = TenthsVector(reader);
            angles = TenthsVector(reader);
            for (int i = 0; i < stats.Length; ++i)
                stats[i] = reader.ReadInt16();
        }
    }

    // The controlled units that the server names by a key: only owner kind 0 is one of this level.
    static class ControlledUnitLookup
    {
        public static ControlledUnit Find(byte ownerKind, byte key)
        {
            LevelContext context = App.levelContext;
            return ownerKind != 0 || context == null ? null : context.FindControlledUnit(key);
        }
    }

    // 171: another player summoned a unit; its copy here follows that player's reports.
    public sealed class SummonSpawnResponse : NetReply
    {
        public int ownerId;
        public byte group;
        public readonly SummonRecord record = new SummonRecord();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerId = reader.ReadInt32();
            group = reader.ReadByte();
            record.Read(reader);
        }

        public override void Handle()
        {
            var owner = Find(ownerId) as RemotePlayer;
            if (owner != null)
                owner.SpawnControlledUnit(record, group);
        }
    }

    // 172: a command to a remote controlled unit, from the place it was given at.
    public sealed class SummonCommandResponse : NetReply
    {
        public byte ownerKind;
        public byte unitKey;
        public byte command;
        public Vector3 position;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
            command = reader.ReadByte();
            position = TenthsVector(reader);
        }

        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as SummonAlly;
            if (unit == null)
                return;
            unit.ApplyRemotePosition(position);
            var ranged = unit as RangedSummon;
            if (ranged != null)
                ranged.PerformRemoteCommand(command);
            else if (command == SummonAlly.kRetreatAction)
                unit.StartRetreat();
        }
    }

    // 173: a controlled unit's health and shield after a hit, as the server works it out from the
    // damage any device reported (173 out). Every copy takes it, the owner's too: online a hit
    // takes effect only through this report.
    public sealed class SummonHitResponse : NetReply
    {
        public byte ownerKind;
        public byte unitKey;
        public int health;
        public int shield;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
            health = reader.ReadInt32();
            shield = reader.ReadInt32();
        }

        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as SummonedUnit;
            if (unit != null)
                unit.ApplyRemoteHealth(health, shield);
        }
    }

    // 174: the enemy a remote controlled unit turns to, by its group and slot.
    public sealed class SummonTargetResponse : NetReply
    {
        public byte ownerKind;
        public byte unitKey;
        public byte targetGroup;
        public byte targetSlot;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
            targetGroup = reader.ReadByte();
            targetSlot = reader.ReadByte();
        }

        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as RangedSummon;
            if (unit != null)
                unit.SetTargetByName(targetGroup, targetSlot);
        }
    }

    // 175: a remote controlled unit died on its owner's device.
    public sealed class SummonDeathResponse : NetReply
    {
        public byte ownerKind;
        public byte unitKey;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
        }

        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as SummonedUnit;
            if (unit == null || !unit.IsInPlay())
                return;
            unit.ExitCurrentState();
            unit.EnterDeadState();
        }
    }

    // 184: where a remote controlled unit now stands and faces, after its owner moved or turned it.
    public sealed class SummonPoseResponse : NetReply
    {
        public byte ownerKind;
        public byte unitKey;
        public Vector3 position;
        public Vector3 angles;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
            position = TenthsVector(reader);
            angles = TenthsVector(reader);
        }

        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as SummonedUnit;
            if (unit != null)
                unit.ApplyRemotePose(position, angles);
        }
    }

    // 198: a remote controlled unit attacks a player or another controlled unit.
    public sealed class SummonAttackResponse : NetReply
    {
        public bool targetIsPlayer;
        public int targetId;
        public byte ownerKind;
        public byte unitKey;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            targetIsPlayer = reader.ReadBool();
            targetId = reader.ReadInt32();
            ownerKind = reader.ReadByte();
            unitKey = reader.ReadByte();
        }

        // A player found by its id, else the controlled unit named by the id's low byte.
        public override void Handle()
        {
            var unit = ControlledUnitLookup.Find(ownerKind, unitKey) as RangedSummon;
            if (unit == null)
                return;
            GameUnit target;
            if (targetIsPlayer)
                target = Resolve(targetId);
            else
                target = App.levelContext.FindControlledUnit((byte)targetId);
            unit.SetTarget(target);
        }
    }
}
