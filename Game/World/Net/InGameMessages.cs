using TarneEngine;

namespace TarneGame
{
    // The client's in-game messages (opcodes above 100) whose layouts no request class of
    // Game/Messages claims. NetworkLink.Send drops them while the session is not in a game.
    // Positions and angles go in tenths (NetMessage.Tenths).

    public sealed class Message104 : NetMessage
    {
        public byte id;
        public Vector3 position;
        public short value;
        public byte valueB;
        public bool flagA, flagB;

        public Message104(byte id, Vector3 position, short value, byte valueB, bool flagA, bool flagB) : base(104)
        {
            this.id = id;
            this.position = position;
            this.value = value;
            this.valueB = valueB;
            this.flagA = flagA;
            this.flagB = flagB;
        }

        protected override int PayloadSize
        {
            get { return 12; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(id);
            WriteTenths(buffer, position);
            buffer.WriteInt16(value);
            buffer.WriteByte(valueB);
            buffer.WriteBool(flagA);
            buffer.WriteBool(flagB);
        }

        internal static void WriteTenths(ByteBuffer buffer, Vector3 value)
        {
            buffer.WriteInt16(Tenths(value.x));
            buffer.WriteInt16(Tenths(value.y));
            buffer.WriteInt16(Tenths(value.z));
        }
    }

    // 105: a unit's state; kind 1 adds an i32, kind 4 two bytes.
    public sealed class UnitStateMessage : NetMessage
    {
        public byte valueA, valueB, kind;
        public int value;
        public byte byteC, byteD;

        public UnitStateMessage(byte valueA, byte valueB, byte kind, int value, byte byteC, byte byteD) : base(105)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.kind = kind;
            this.value = value;
            this.byteC = byteC;
            this.byteD = byteD;
        }

        protected override int PayloadSize
        {
            get { return kind == 1 ? 7 : kind == 4 ? 5 : 3; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteByte(kind);
            if (kind == 1)
                buffer.WriteInt32(value);
            else if (kind == 4)
            {
                buffer.WriteByte(byteC);
                buffer.WriteByte(byteD);
            }
        }
    }

    // 106: a unit's action; the action kind decides whether a direction and an extra byte follow.
    public sealed class UnitActionMessage : NetMessage
    {
        public byte kind, valueA, valueB;
        public short target;
        public Vector3 position, direction;
        public byte extra;

        public UnitActionMessage(byte kind, byte valueA, byte valueB, Vector3 position)
            : this(kind, valueA, valueB, 0, position, Vector3.zero, 0) { }

        public UnitActionMessage(byte kind, byte valueA, byte valueB, short target, Vector3 position)
            : this(kind, valueA, valueB, target, position, Vector3.zero, 0) { }

        public UnitActionMessage(byte kind, byte valueA, byte valueB, Vector3 position, Vector3 direction)
            : this(kind, valueA, valueB, 0, position, direction, 0) { }

        public UnitActionMessage(byte kind, byte valueA, byte valueB, Vector3 position, byte extra)
            : this(kind, valueA, valueB, 0, position, Vector3.zero, extra) { }

        public UnitActionMessage(byte kind, byte valueA, byte valueB, Vector3 position, Vector3 direction, byte extra)
            : this(kind, valueA, valueB, 0, position, direction, extra) { }

        public UnitActionMessage(byte kind, byte valueA, byte valueB, short target, Vector3 position, Vector3 direction,
            byte extra) : base(106)
        {
            this.kind = kind;
            this.valueA = valueA;
            this.valueB = valueB;
            this.target = target;
            this.position = position;
            this.direction = direction;
            this.extra = extra;
        }

        public static bool HasDirection(int kind)
        {
            switch (kind)
            {
                case 3: case 5: case 7: case 10: case 22: case 23: case 24: case 26: case 27: case 28:
                case 32: case 33: case 42: case 43: case 44: case 57: case 60: case 73: case 82:
                    return true;
                default:
                    return false;
            }
        }

        public static bool HasExtra(int kind)
        {
            switch (kind)
            {
                case 7: case 12: case 14: case 15: case 16: case 17: case 18: case 19: case 20:
                case 72: case 74: case 77: case 79: case 80: case 81:
                    return true;
                default:
                    return false;
            }
        }

        public override byte[] Serialize()
        {
            bool withDirection = HasDirection(kind), withExtra = HasExtra(kind);
            var buffer = new ByteBuffer(11 + (withDirection ? 6 : 0) + (withExtra ? 1 : 0));
            buffer.WriteByte(kind);
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteInt16(target);
            Message104.WriteTenths(buffer, position);
            if (withDirection)
                Message104.WriteTenths(buffer, direction);
            if (withExtra)
                buffer.WriteByte(extra);
            return buffer.buffer;
        }
    }

    public sealed class Message108 : NetMessage
    {
        public byte valueA, valueB;
        public int value;
        public bool flagA;
        public byte valueC;
        public bool flagB;
        public byte valueD, valueE;

        public Message108(byte valueA, byte valueB, int value, bool flagA, byte valueC, bool flagB, byte valueD, byte valueE)
            : base(108)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.value = value;
            this.flagA = flagA;
            this.valueC = valueC;
            this.flagB = flagB;
            this.valueD = valueD;
            this.valueE = valueE;
        }

        protected override int PayloadSize
        {
            get { return 11; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteInt32(value);
            buffer.WriteBool(flagA);
            buffer.WriteByte(valueC);
            buffer.WriteBool(flagB);
            buffer.WriteByte(valueD);
            buffer.WriteByte(valueE);
        }
    }

    public sealed class Message116 : NetMessage
    {
        public byte id;
        public Vector3 first, second;

        public Message116(byte id, Vector3 first, Vector3 second) : base(116)
        {
            this.id = id;
            this.first = first;
            this.second = second;
        }

        protected override int PayloadSize
        {
            get { return 13; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(id);
            Message104.WriteTenths(buffer, first);
            Message104.WriteTenths(buffer, second);
        }
    }

    // 134: the level-start announcement (group and scene).
    public sealed class Message134 : BytePairMessage
    {
        public Message134(byte valueA, byte valueB) : base(134, valueA, valueB) { }
    }

    public sealed class Message135 : BytesAndInt32Message
    {
        public Message135(byte valueA, byte valueB, int value) : base(135, valueA, valueB, value) { }
    }

    // 138: a group's state is asked for (the roster's group key, and a flag).
    public sealed class Message138 : NetMessage
    {
        public byte value;
        public bool flag;

        public Message138(byte value, bool flag) : base(138)
        {
            this.value = value;
            this.flag = flag;
        }

        public override byte[] Serialize()
        {
            return new[] { value, flag ? (byte)1 : (byte)0 };
        }
    }

    public sealed class Message151 : EmptyMessage
    {
        public Message151() : base(151) { }
    }

    // 159: a pair of texts, each behind an i32 of its prefixed size.
    public sealed class TextPairMessage : NetMessage
    {
        public int id;
        public string textA, textB;

        public TextPairMessage(int id, string textA, string textB) : base(159)
        {
            this.id = id;
            this.textA = textA;
            this.textB = textB;
        }

        public override byte[] Serialize()
        {
            int sizeA = Size8(textA), sizeB = Size8(textB);
            var buffer = new ByteBuffer(12 + sizeA + sizeB);
            buffer.WriteInt32(id);
            buffer.WriteInt32(sizeA);
            buffer.WriteString8(textA ?? "");
            buffer.WriteInt32(sizeB);
            buffer.WriteString8(textB ?? "");
            return buffer.buffer;
        }
    }

    public sealed class Message160 : Int16Message
    {
        public Message160(short value) : base(160, value) { }
    }

    public sealed class Message166 : ByteMessage
    {
        public Message166(byte value) : base(166, value) { }
    }

    // 171: a unit's snapshot: four bytes, position and Euler angles in tenths, 16 values.
    public sealed class UnitSnapshotMessage : NetMessage
    {
        public const int ValueCount = 16;
        public byte valueA, valueB, valueC, valueD;
        public Vector3 position, angles;
        public readonly short[] values = new short[ValueCount];

        public UnitSnapshotMessage(byte valueA, byte valueB, byte valueC, byte valueD, Vector3 position, Vector3 angles,
            short[] values) : base(171)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.valueC = valueC;
            this.valueD = valueD;
            this.position = position;
            this.angles = angles;
            System.Array.Copy(values, this.values, System.Math.Min(ValueCount, values.Length));
        }

        protected override int PayloadSize
        {
            get { return 48; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteByte(valueC);
            buffer.WriteByte(valueD);
            Message104.WriteTenths(buffer, position);
            Message104.WriteTenths(buffer, angles);
            foreach (short value in values)
                buffer.WriteInt16(value);
        }
    }

    public sealed class UnitPositionMessage : NetMessage
    {
        public byte valueA, valueB, valueC;
        public Vector3 position;

        public UnitPositionMessage(byte valueA, byte valueB, byte valueC, Vector3 position) : base(172)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.valueC = valueC;
            this.position = position;
        }

        protected override int PayloadSize
        {
            get { return 9; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteByte(valueC);
            Message104.WriteTenths(buffer, position);
        }
    }

    // 173: a controlled unit hit. Versus play carries ceil(amount × 0.4), cut to 16 bits.
    public sealed class DamageMessage : BytesAndInt32Message
    {
        // Scaled in versus play, as the session's play mode says.
        public DamageMessage(byte valueA, byte valueB, int amount)
            : this(valueA, valueB, amount, GameApp.Instance.netSession.IsVersusMode()) { }

        public DamageMessage(byte valueA, byte valueB, int amount, bool versus)
            : base(173, valueA, valueB, versus ? (short)CeilToInt(amount * 0.4f) : amount) { }

        public int Amount
        {
            get { return value; }
        }
    }

    public sealed class Message174 : NetMessage
    {
        public readonly byte[] bytes;

        public Message174(byte b1, byte b2, byte b3, byte b4) : base(174)
        {
            bytes = new[] { b1, b2, b3, b4 };
        }

        public override byte[] Serialize()
        {
            return (byte[])bytes.Clone();
        }
    }

    public sealed class TrackedUnitMessage : BytePairMessage
    {
        public TrackedUnitMessage(byte unitId, byte flag) : base(175, unitId, flag) { }
    }

    public sealed class Message176 : BytesAndInt32Message
    {
        public Message176(byte valueA, byte valueB, int value) : base(176, valueA, valueB, value) { }
    }

    public sealed class Message180 : Int32Message
    {
        public Message180(int value) : base(180, value) { }
    }

    public sealed class CompanionKilledMessage : EmptyMessage
    {
        public CompanionKilledMessage() : base(181) { }
    }

    public sealed class Message182 : NetMessage
    {
        public byte valueA, valueB;
        public short valueC, valueD;
        public byte valueE;

        public Message182(byte valueA, byte valueB, short valueC, short valueD, byte valueE) : base(182)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.valueC = valueC;
            this.valueD = valueD;
            this.valueE = valueE;
        }

        protected override int PayloadSize
        {
            get { return 7; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteInt16(valueC);
            buffer.WriteInt16(valueD);
            buffer.WriteByte(valueE);
        }
    }

    public sealed class Message183 : BytePairMessage
    {
        public Message183(byte valueA, byte valueB) : base(183, valueA, valueB) { }
    }

    // 184: a unit's pose: two bytes, position and Euler angles in tenths.
    public sealed class UnitPoseMessage : NetMessage
    {
        public byte valueA, valueB;
        public Vector3 position, angles;

        public UnitPoseMessage(byte valueA, byte valueB, Vector3 position, Vector3 angles) : base(184)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.position = position;
            this.angles = angles;
        }

        protected override int PayloadSize
        {
            get { return 14; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            Message104.WriteTenths(buffer, position);
            Message104.WriteTenths(buffer, angles);
        }
    }

    public sealed class Message187 : BytePairMessage
    {
        public Message187(byte valueA, byte valueB) : base(187, valueA, valueB) { }
    }

    public sealed class EnterEventMessage : ByteMessage
    {
        public EnterEventMessage(byte value) : base(188, value) { }
    }

    // 192: a timed effect put on another device's player: his id, the effect's id, the number of
    // what put it there (a skill's id, the trap's 1003), its duration in tenths rounded up, then its
    // mode, stat and value; a modifier effect (type 8) goes as a slow of its negated value.
    public sealed class UnitReportMessage : NetMessage
    {
        const int kModifierEffect = 8;
        const byte kSlowStat = 19;

        public static UnitReportMessage ForEffect(int playerId, TimedEffect effect, short number)
        {
            return Of(playerId, effect.id, number, effect.duration, effect.effectType, effect.modifierMode, effect.modifierKind, effect.modifierAmount);
        }

        // A status record a summon puts on a player, by the same rule.
        public static UnitReportMessage ForRecord(int playerId, PassiveSkill record, short number)
        {
            return Of(playerId, record.configKey, number, record.cooldown, record.effectType, record.effectMode, record.effectStat, record.effectValue);
        }

        static UnitReportMessage Of(int playerId, short id, short number, float seconds, int type, int mode, int stat, float amount)
        {
            short tenths = (short)Mathf.CeilToInt(seconds * 10f);
            if (type == kModifierEffect)
                return new UnitReportMessage(playerId, id, number, tenths, 1, kSlowStat, (short)(int)-amount);
            return new UnitReportMessage(playerId, id, number, tenths, (byte)mode, (byte)stat, (short)(int)amount);
        }

        public int valueA;
        public short unitId, valueB, valueV;
        public byte valueC, valueD;
        public short valueE;

        public UnitReportMessage(int valueA, short unitId, short valueB, short valueV, byte valueC, byte valueD, short valueE)
            : base(192)
        {
            this.valueA = valueA;
            this.unitId = unitId;
            this.valueB = valueB;
            this.valueV = valueV;
            this.valueC = valueC;
            this.valueD = valueD;
            this.valueE = valueE;
        }

        protected override int PayloadSize
        {
            get { return 14; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(valueA);
            buffer.WriteInt16(unitId);
            buffer.WriteInt16(valueB);
            buffer.WriteInt16(valueV);
            buffer.WriteByte(valueC);
            buffer.WriteByte(valueD);
            buffer.WriteInt16(valueE);
        }
    }

    public sealed class OnlineStateMessage : ByteMessage
    {
        public OnlineStateMessage(byte value) : base(196, value) { }
    }

    public sealed class Message197 : NetMessage
    {
        public bool flag;
        public int value;
        public byte valueA, valueB;

        public Message197(bool flag, int value, byte valueA, byte valueB) : base(197)
        {
            this.flag = flag;
            this.value = value;
            this.valueA = valueA;
            this.valueB = valueB;
        }

        protected override int PayloadSize
        {
            get { return 7; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteBool(flag);
            buffer.WriteInt32(value);
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
        }
    }
}
