using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The local player's requests to the server: character, pose, vitals, weapons and stats.

    // 101: the character announced at level start. 23 bytes.
    public sealed class PlayerInfoRequest : NetMessage
    {
        public byte LevelCode, SceneId;
        public int MaxHealth, MaxEnergy, Emblem;
        public readonly WeaponInfo[] Weapons = new WeaponInfo[WeaponInfo.SlotCount];
        public byte RecordByte;

        public PlayerInfoRequest(byte levelCode, byte sceneId, int maxHealth, int maxEnergy, int emblem,
            IList<WeaponInfo> weapons, byte recordByte) : base(101)
        {
            LevelCode = levelCode;
            SceneId = sceneId;
            MaxHealth = maxHealth;
            MaxEnergy = maxEnergy;
            Emblem = emblem;
            for (int i = 0; i < Weapons.Length && weapons != null && i < weapons.Count; ++i)
                Weapons[i] = weapons[i];
            RecordByte = recordByte;
        }

        protected override int PayloadSize
        {
            get { return 15 + 2 * WeaponInfo.SlotCount; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(LevelCode);
            buffer.WriteByte(SceneId);
            buffer.WriteInt32(MaxHealth);
            buffer.WriteInt32(MaxEnergy);
            buffer.WriteInt32(Emblem);
            WeaponInfo.Write(buffer, Weapons);
            buffer.WriteByte(RecordByte);
        }
    }

    // 102: position and heading in tenths, stamped with the server time. 12 bytes.
    public sealed class PoseRequest : NetMessage
    {
        public short X, Y, Z, Heading;
        public int ServerTimeMs;

        // Stamped with the session's server time now.
        public PoseRequest(Vector3 position, Vector3 rotation)
            : this(position, rotation, NetworkSession.Instance.GetServerTimeMs()) { }

        // Only the rotation's y component is kept, as the heading.
        public PoseRequest(Vector3 position, Vector3 rotation, int serverTimeMs) : base(102)
        {
            X = Tenths(position.x);
            Y = Tenths(position.y);
            Z = Tenths(position.z);
            Heading = Tenths(rotation.y);
            ServerTimeMs = serverTimeMs;
        }

        protected override int PayloadSize
        {
            get { return 12; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16(X);
            buffer.WriteInt16(Y);
            buffer.WriteInt16(Z);
            buffer.WriteInt16(Heading);
            buffer.WriteInt32(ServerTimeMs);
        }
    }

    public sealed class StateFlagsRequest : NetMessage
    {
        public bool FlagA, FlagB;

        public StateFlagsRequest(bool flagA, bool flagB) : base(103)
        {
            FlagA = flagA;
            FlagB = flagB;
        }

        public override byte[] Serialize()
        {
            return new[] { FlagA ? (byte)1 : (byte)0, FlagB ? (byte)1 : (byte)0 };
        }
    }

    // 110: a hit taken; the source's id only when there is one. 3 or 7 bytes.
    public sealed class HitTakenRequest : NetMessage
    {
        public bool HasSource;
        public short Amount;
        public int SourceId;

        public HitTakenRequest(bool hasSource, short amount, int sourceId) : base(110)
        {
            HasSource = hasSource;
            Amount = amount;
            SourceId = sourceId;
        }

        protected override int PayloadSize
        {
            get { return HasSource ? 7 : 3; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteBool(HasSource);
            buffer.WriteInt16(Amount);
            if (HasSource)
                buffer.WriteInt32(SourceId);
        }
    }

    public sealed class WeaponSwitchRequest : ByteMessage
    {
        public WeaponSwitchRequest(byte weaponIndex) : base(111, weaponIndex) { }
    }

    // 115: damage dealt; the raw damage goes as ceil(damage × 0.4). 16 or 20 bytes.
    public sealed class DamageRequest : NetMessage
    {
        public short Damage;
        public int AttackerId, TargetId;
        public bool FlagA;
        public byte HitIndex;
        public bool FlagB;
        public byte ExtraA, ExtraB;
        public bool HasPush;
        public short PushForce, PushValue;

        public DamageRequest(short damage, int attackerId, int targetId, bool flagA, byte hitIndex, bool flagB, byte extraA,
            byte extraB, bool hasPush, float pushForce, short pushValue) : base(115)
        {
            Damage = Scale(damage);
            AttackerId = attackerId;
            TargetId = targetId;
            FlagA = flagA;
            HitIndex = hitIndex;
            FlagB = flagB;
            ExtraA = extraA;
            ExtraB = extraB;
            HasPush = hasPush;
            PushForce = Tenths(pushForce);
            PushValue = pushValue;
        }

        public DamageRequest(short damage, int attackerId, int targetId, bool flagA, byte hitIndex, bool flagB, byte extraA,
            byte extraB) : this(damage, attackerId, targetId, flagA, hitIndex, flagB, extraA, extraB, false, 0f, 0) { }

        // The single 0.4 in double precision, rounded back to single, then the ceiling.
        public static short Scale(short damage)
        {
            return (short)CeilToInt((float)(damage * (double)0.4f));
        }

        protected override int PayloadSize
        {
            get { return HasPush ? 20 : 16; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16(Damage);
            buffer.WriteInt32(AttackerId);
            buffer.WriteInt32(TargetId);
            buffer.WriteBool(FlagA);
            buffer.WriteByte(HitIndex);
            buffer.WriteBool(FlagB);
            buffer.WriteByte(ExtraA);
            buffer.WriteByte(ExtraB);
            buffer.WriteBool(HasPush);
            if (HasPush)
            {
                buffer.WriteInt16(PushForce);
                buffer.WriteInt16(PushValue);
            }
        }
    }

    // 118 and 161: a change of health or energy: kind, delta, current. 5 bytes.
    public abstract class VitalChangeRequest : NetMessage
    {
        public byte Kind;
        public short Delta, Current;

        protected VitalChangeRequest(short opcode, byte kind, short delta, short current) : base(opcode)
        {
            Kind = kind;
            Delta = delta;
            Current = current;
        }

        protected override int PayloadSize
        {
            get { return 5; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(Kind);
            buffer.WriteInt16(Delta);
            buffer.WriteInt16(Current);
        }
    }

    public sealed class HealthChangeRequest : VitalChangeRequest
    {
        public HealthChangeRequest(byte kind, short delta, short current) : base(118, kind, delta, current) { }
    }

    public sealed class EnergyChangeRequest : VitalChangeRequest
    {
        public EnergyChangeRequest(byte kind, short delta, short current) : base(161, kind, delta, current) { }
    }

    // 121: a ratio in hundredths.
    public sealed class RatioRequest : Int16Message
    {
        public RatioRequest(float ratio) : base(121, Scaled(ratio, 100.0)) { }
    }

    public sealed class PlayerValueRequest : Int16Message
    {
        public PlayerValueRequest(float value) : base(124, (short)(int)value) { }
    }

    // 125: -1 asks to come back where the player stands.
    public sealed class ReviveRequest : Int16Message
    {
        public ReviveRequest(short spawnIndex) : base(125, spawnIndex) { }
    }

    // 143: the loadout and the current weapon. 9 bytes.
    public sealed class WeaponsRequest : NetMessage
    {
        public readonly WeaponInfo[] Weapons = new WeaponInfo[WeaponInfo.SlotCount];
        public byte CurrentIndex;

        public WeaponsRequest(IList<WeaponInfo> weapons, byte currentIndex) : base(143)
        {
            for (int i = 0; i < Weapons.Length && weapons != null && i < weapons.Count; ++i)
                Weapons[i] = weapons[i];
            CurrentIndex = currentIndex;
        }

        protected override int PayloadSize
        {
            get { return 2 * WeaponInfo.SlotCount + 1; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            WeaponInfo.Write(buffer, Weapons);
            buffer.WriteByte(CurrentIndex);
        }
    }

    // 157: the revive ratio, already in hundredths.
    public sealed class ReviveRatioRequest : Int16Message
    {
        public ReviveRatioRequest(short ratio) : base(157, ratio) { }
    }

    // 170: the character record's appearance bytes.
    public sealed class AppearanceRequest : NetMessage
    {
        public const int AppearanceSlotCount = 3;
        public readonly byte[] Appearance = new byte[AppearanceSlotCount];

        public AppearanceRequest(byte[] appearance) : base(170)
        {
            System.Buffer.BlockCopy(appearance, 0, Appearance, 0, System.Math.Min(AppearanceSlotCount, appearance.Length));
        }

        // The player data's appearance as its writer gives it, copied now: a later change is not sent.
        public AppearanceRequest(PlayerData data) : base(170)
        {
            data.WriteAppearance(new ByteBuffer(Appearance));
        }

        public override byte[] Serialize()
        {
            return (byte[])Appearance.Clone();
        }
    }

    public sealed class EffectFlagRequest : ByteMessage
    {
        public EffectFlagRequest(int hidden) : base(186, (byte)hidden) { }
    }

    public sealed class ProgressValueRequest : Int16Message
    {
        public ProgressValueRequest(short value) : base(189, value) { }
    }

    // 194: one stat of the player; the caller picks the value by kind.
    public sealed class PlayerStatRequest : NetMessage
    {
        public byte Kind;
        public int Value;

        public PlayerStatRequest(byte kind, int value) : base(194)
        {
            Kind = kind;
            Value = value;
        }

        protected override int PayloadSize
        {
            get { return 5; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(Kind);
            buffer.WriteInt32(Value);
        }
    }

    public sealed class UnitMarkerRequest : ByteMessage
    {
        public UnitMarkerRequest(byte markerKind) : base(195, markerKind) { }
    }

    // 114: an effect spawned by a weapon, a throw or the turret. 14 bytes.
    public sealed class EffectSpawnRequest : NetMessage
    {
        public byte EffectKind;
        public Vector3 Position, Direction;
        public byte Extra;

        public EffectSpawnRequest(byte effectKind, Vector3 position, Vector3 direction, byte extra) : base(114)
        {
            EffectKind = effectKind;
            Position = position;
            Direction = direction;
            Extra = extra;
        }

        protected override int PayloadSize
        {
            get { return 14; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(EffectKind);
            Message104.WriteTenths(buffer, Position);
            Message104.WriteTenths(buffer, Direction);
            buffer.WriteByte(Extra);
        }
    }

    public sealed class EffectIdRequest : Int16Message
    {
        public EffectIdRequest(short value) : base(301, value) { }
    }

    // 303: empty; its frame is 01 2F 00 00.
    public sealed class VersusReadyRequest : EmptyMessage
    {
        public VersusReadyRequest() : base(303) { }
    }

    // Requests no operation of the client sends; kept so that the catalogue is whole.
    public sealed class Opcode117Request : NetMessage
    {
        public byte ValueA, ValueB, ValueC;

        public Opcode117Request(byte valueA, byte valueB, byte valueC) : base(117)
        {
            ValueA = valueA;
            ValueB = valueB;
            ValueC = valueC;
        }

        public override byte[] Serialize()
        {
            return new[] { ValueA, ValueB, ValueC };
        }
    }

    public sealed class Opcode123Request : ByteMessage
    {
        public Opcode123Request(byte value) : base(123, value) { }
    }

    public sealed class Opcode133Request : NetMessage
    {
        public int ValueA;
        public float ValueB;

        public Opcode133Request(int valueA, float valueB) : base(133)
        {
            ValueA = valueA;
            ValueB = valueB;
        }

        protected override int PayloadSize
        {
            get { return 8; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(ValueA);
            buffer.WriteFloat(ValueB);
        }
    }

    public sealed class Opcode167Request : ByteMessage
    {
        public Opcode167Request(byte value) : base(167, value) { }
    }
}
