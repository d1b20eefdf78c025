using TarneEngine;

namespace TarneGame
{
    // The summon messages a summoner's device sends; each names the summon by its family code and
    // index. Positions and angles are sixteen-bit tenths.

    // 171: a summon made: code, index, level, kind, position, rotation and the 16 spawn
    // parameters. 48 bytes.
    public sealed class SummonSpawnRequest : NetMessage
    {
        public byte TypeCode, Index, Level, Kind;
        public Vector3 Position, Euler;
        public short[] Params;

        public SummonSpawnRequest(SummonAlly summon) : base(171)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            Level = summon.level;
            Kind = (byte)summon.summonKind;
            Position = summon.transform.position;
            Euler = summon.transform.rotation.eulerAngles;
            Params = summon.GetSpawnParams();
        }

        protected override int PayloadSize
        {
            get { return 4 + 12 + 2 * 16; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(TypeCode);
            buffer.WriteByte(Index);
            buffer.WriteByte(Level);
            buffer.WriteByte(Kind);
            SummonPoseRequest.WriteTenths(buffer, Position);
            SummonPoseRequest.WriteTenths(buffer, Euler);
            for (int i = 0; i < 16; ++i)
                buffer.WriteInt16(Params[i]);
        }
    }

    // 172: a summon's action (1 regroup, 2 burst, 3 heavy, 4 moving burst, 5 moving heavy, 6
    // knock-back retreat) at its position. 9 bytes.
    public sealed class SummonActionRequest : NetMessage
    {
        public byte TypeCode, Index, Action;
        public Vector3 Position;

        public SummonActionRequest(SummonedUnit summon, byte action) : base(172)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            Action = action;
            Position = summon.transform.position;
        }

        protected override int PayloadSize
        {
            get { return 3 + 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(TypeCode);
            buffer.WriteByte(Index);
            buffer.WriteByte(Action);
            SummonPoseRequest.WriteTenths(buffer, Position);
        }
    }

    // 173: damage to a summon, answered by a health report. In versus play the damage is
    // ceil(damage x 0.4), kept to sixteen bits. 6 bytes.
    public sealed class SummonDamageRequest : NetMessage
    {
        public byte TypeCode, Index;
        public int Damage;

        public SummonDamageRequest(SummonedUnit summon, int damage, bool versus) : base(173)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            Damage = versus ? unchecked((short)Mathf.CeilToInt(damage * 0.4f)) : damage;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(TypeCode);
            buffer.WriteByte(Index);
            buffer.WriteInt32(Damage);
        }
    }

    // 174: a ranged summon's enemy target by its group and member. 4 bytes.
    public sealed class SummonTargetRequest : NetMessage
    {
        public byte TypeCode, Index, GroupId, Member;

        public SummonTargetRequest(SummonedUnit summon, Enemy enemy) : base(174)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            GroupId = enemy.GroupId;
            Member = enemy.memberIndex;
        }

        public override byte[] Serialize()
        {
            return new[] { TypeCode, Index, GroupId, Member };
        }
    }

    // 175: a summon expired. 2 bytes.
    public sealed class SummonExpiredRequest : NetMessage
    {
        public byte TypeCode, Index;

        public SummonExpiredRequest(SummonedUnit summon) : base(175)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
        }

        public override byte[] Serialize()
        {
            return new[] { TypeCode, Index };
        }
    }

    // 176: the shield regenerated since the last report. 6 bytes.
    public sealed class SummonShieldRequest : NetMessage
    {
        public byte TypeCode, Index;
        public int Change;

        public SummonShieldRequest(SummonedUnit summon, int change) : base(176)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            Change = change;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(TypeCode);
            buffer.WriteByte(Index);
            buffer.WriteInt32(Change);
        }
    }

    // 184: a summon's pose after a change of place or heading. 14 bytes.
    public sealed class SummonPoseRequest : NetMessage
    {
        public byte TypeCode, Index;
        public Vector3 Position, Euler;

        public SummonPoseRequest(SummonedUnit summon) : base(184)
        {
            TypeCode = (byte)summon.typeCode;
            Index = summon.summonIndex;
            Position = summon.transform.position;
            Euler = summon.transform.rotation.eulerAngles;
        }

        protected override int PayloadSize
        {
            get { return 2 + 12; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(TypeCode);
            buffer.WriteByte(Index);
            WriteTenths(buffer, Position);
            WriteTenths(buffer, Euler);
        }

        public static void WriteTenths(ByteBuffer buffer, Vector3 v)
        {
            buffer.WriteInt16(Tenths(v.x));
            buffer.WriteInt16(Tenths(v.y));
            buffer.WriteInt16(Tenths(v.z));
        }
    }
}
