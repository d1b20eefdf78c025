namespace TarneGame
{
    // The client's messages of the lobby and session exchange (opcodes up to 100, and 193, 198).
    // Each allocates exactly the bytes it writes; a text8 longer than 255 UTF-8 bytes makes its
    // serialisation throw, and NetworkLink.Send refuses the message.

    // 1: user, fixed text and game data text to the login server.
    public sealed class LoginMessage : NetMessage
    {
        public string textA, textB, textC;

        public LoginMessage(string textA, string textB, string textC) : base(1)
        {
            this.textA = textA;
            this.textB = textB;
            this.textC = textC;
        }

        public override byte[] Serialize()
        {
            // Summed in full: the three prefixed texts may pass 255 bytes together.
            var buffer = new ByteBuffer(Size8(textA) + Size8(textB) + Size8(textC));
            buffer.WriteString8(textA ?? "");
            buffer.WriteString8(textB ?? "");
            buffer.WriteString8(textC ?? "");
            return buffer.buffer;
        }
    }

    // 4: a new room. hasExtra carries the password (Extra).
    public sealed class CreateRoomMessage : NetMessage
    {
        public bool hasExtra;
        public byte v2, v4, v5;
        public short v6, v7, v8, v9;
        public string t1;
        public short v10;
        public string t2;
        public short extra = -1;
        public byte v11, v12;

        public CreateRoomMessage(string t1, short extra, byte v2, bool hasExtra, byte v4, byte v5, short v6, short v7,
            short v8, short v9, short v10, string t2, byte v11, byte v12) : base(4)
        {
            this.t1 = t1;
            this.extra = extra;
            this.v2 = v2;
            this.hasExtra = hasExtra;
            this.v4 = v4;
            this.v5 = v5;
            this.v6 = v6;
            this.v7 = v7;
            this.v8 = v8;
            this.v9 = v9;
            this.v10 = v10;
            this.t2 = t2;
            this.v11 = v11;
            this.v12 = v12;
        }

        protected override int PayloadSize
        {
            get { return 16 + Size16(t1) + Size16(t2) + (hasExtra ? 2 : 0); }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteBool(hasExtra);
            buffer.WriteByte(v2);
            buffer.WriteByte(v4);
            buffer.WriteByte(v5);
            buffer.WriteInt16(v6);
            buffer.WriteInt16(v7);
            buffer.WriteInt16(v8);
            buffer.WriteInt16(v9);
            buffer.WriteString16(t1 ?? "");
            buffer.WriteInt16(v10);
            buffer.WriteString16(t2 ?? "");
            if (hasExtra)
                buffer.WriteInt16(extra);
            buffer.WriteByte(v11);
            buffer.WriteByte(v12);
        }
    }

    // 5: join a room.
    public sealed class JoinRoomMessage : NetMessage
    {
        public short valueA, valueB, valueC;

        public JoinRoomMessage(short valueA, short valueB, short valueC) : base(5)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.valueC = valueC;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16(valueA);
            buffer.WriteInt16(valueB);
            buffer.WriteInt16(valueC);
        }
    }

    // A kind without payload (6, 9, 19, 151, 181).
    public abstract class EmptyMessage : NetMessage
    {
        protected EmptyMessage(short opcode) : base(opcode) { }

        public override byte[] Serialize()
        {
            return NoPayload;
        }
    }

    // A kind whose payload is one byte.
    public abstract class ByteMessage : NetMessage
    {
        public byte value;

        protected ByteMessage(short opcode, byte value) : base(opcode)
        {
            this.value = value;
        }

        public override byte[] Serialize()
        {
            return new[] { value };
        }
    }

    // A kind whose payload is one i16.
    public abstract class Int16Message : NetMessage
    {
        public short value;

        protected Int16Message(short opcode, short value) : base(opcode)
        {
            this.value = value;
        }

        protected override int PayloadSize
        {
            get { return 2; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16(value);
        }
    }

    // A kind whose payload is one i32.
    public abstract class Int32Message : NetMessage
    {
        public int value;

        protected Int32Message(short opcode, int value) : base(opcode)
        {
            this.value = value;
        }

        protected override int PayloadSize
        {
            get { return 4; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(value);
        }
    }

    // A kind whose payload is two bytes.
    public abstract class BytePairMessage : NetMessage
    {
        public byte valueA, valueB;

        protected BytePairMessage(short opcode, byte valueA, byte valueB) : base(opcode)
        {
            this.valueA = valueA;
            this.valueB = valueB;
        }

        public override byte[] Serialize()
        {
            return new[] { valueA, valueB };
        }
    }

    // Two bytes and an i32 (135, 173, 176).
    public abstract class BytesAndInt32Message : NetMessage
    {
        public byte valueA, valueB;
        public int value;

        protected BytesAndInt32Message(short opcode, byte valueA, byte valueB, int value) : base(opcode)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.value = value;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteByte(valueB);
            buffer.WriteInt32(value);
        }
    }

    // An i32 and a byte (163, 190).
    public abstract class Int32ByteMessage : NetMessage
    {
        public int value;
        public byte byteValue;

        protected Int32ByteMessage(short opcode, int value, byte byteValue) : base(opcode)
        {
            this.value = value;
            this.byteValue = byteValue;
        }

        protected override int PayloadSize
        {
            get { return 5; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(value);
            buffer.WriteByte(byteValue);
        }
    }

    // 6: the scene was entered.
    public sealed class EnterSceneMessage : EmptyMessage
    {
        public EnterSceneMessage() : base(6) { }
    }

    // 7: ask for a page of the room list.
    public sealed class RoomListMessage : NetMessage
    {
        public byte valueA;
        public short valueB;
        public byte valueC;
        public short valueD;

        public RoomListMessage(byte valueA, short valueB, byte valueC, short valueD) : base(7)
        {
            this.valueA = valueA;
            this.valueB = valueB;
            this.valueC = valueC;
            this.valueD = valueD;
        }

        protected override int PayloadSize
        {
            get { return 6; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteInt16(valueB);
            buffer.WriteByte(valueC);
            buffer.WriteInt16(valueD);
        }
    }

    public sealed class Message8 : Int16Message
    {
        public Message8(short value) : base(8, value) { }
    }

    public sealed class Message9 : EmptyMessage
    {
        public Message9() : base(9) { }
    }

    // 10: a text8 (the room search).
    public sealed class Message10 : NetMessage
    {
        public string text;

        public Message10(string text) : base(10)
        {
            this.text = text;
        }

        protected override int PayloadSize
        {
            get { return Size8(text); }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteString8(text ?? "");
        }
    }

    public sealed class Message11 : NetMessage
    {
        public byte valueA;
        public short valueB;

        public Message11(byte valueA, short valueB) : base(11)
        {
            this.valueA = valueA;
            this.valueB = valueB;
        }

        protected override int PayloadSize
        {
            get { return 3; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(valueA);
            buffer.WriteInt16(valueB);
        }
    }

    // 12: the account login on the game server.
    public sealed class GameLoginMessage : NetMessage
    {
        public int id;
        public string t1, t2;
        public byte flag;

        // T2 is the platform's signed-in player on the phone, otherwise the setting's text.
        public GameLoginMessage(string t1, int id, byte flag) : this(t1, id, flag, PlatformPlayerText()) { }

        public GameLoginMessage(string t1, int id, byte flag, string t2) : base(12)
        {
            this.t1 = t1;
            this.id = id;
            this.flag = flag;
            this.t2 = t2;
        }

        public static string PlatformPlayerText()
        {
            string player = TarneKits.GameCenterBinding.playerIdentifier();
            return player ?? NetSettings.GameLoginText;
        }

        protected override int PayloadSize
        {
            get { return 5 + Size8(t1) + Size8(t2); }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(id);
            buffer.WriteString8(t1 ?? "");
            buffer.WriteString8(t2 ?? "");
            buffer.WriteByte(flag);
        }
    }

    public sealed class Message13 : ByteMessage
    {
        public Message13(byte value) : base(13, value) { }
    }

    public sealed class Message14 : NetMessage
    {
        public short valueA, valueB;

        public Message14(short valueA, short valueB) : base(14)
        {
            this.valueA = valueA;
            this.valueB = valueB;
        }

        protected override int PayloadSize
        {
            get { return 4; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16(valueA);
            buffer.WriteInt16(valueB);
        }
    }

    // 15: the player as the server keeps him for the room: two values of the profile, five of the
    // hero, then the player data's nine record sections. Built when made, so that a later change
    // is not sent; the driver's form stands in fixed values for the profile and the hero.
    public sealed class PlayerRecordMessage : NetMessage
    {
        public const int HeadSize = 28;
        public const int Size = HeadSize + PlayerData.RecordSectionsSize;
        // The driver form's first value: no profile balance, a robot.
        public const int DriverMark = 99;
        readonly byte[] payload;

        // Without a hero (the title's online screens) his five values are 0.
        public PlayerRecordMessage(PlayerProfile profile, LocalHero hero, PlayerData data) : base(15)
        {
            var buffer = new ByteBuffer(Size);
            profile.WriteBalance(buffer);
            profile.WriteSaveCount(buffer);
            buffer.WriteInt32(hero != null ? hero.MaxHealth : 0);
            buffer.WriteInt32(hero != null ? hero.MaxValue : 0);
            buffer.WriteInt32(hero != null ? hero.counterA : 0);
            buffer.WriteInt32(hero != null ? hero.counterB : 0);
            buffer.WriteInt32(hero != null ? hero.counterC : 0);
            data.WriteRecordSections(buffer);
            payload = buffer.buffer;
            NetLog.Info("net: player record of " + payload.Length + " bytes");
        }

        public PlayerRecordMessage(NetDriver driver) : base(15)
        {
            var buffer = new ByteBuffer(Size);
            buffer.WriteInt32(DriverMark);
            buffer.WriteInt32(0);
            buffer.WriteInt32(driver.unitValueA);
            buffer.WriteInt32(driver.unitValueB);
            buffer.WriteInt32(driver.joinValueA);
            buffer.WriteInt32(driver.joinValueB);
            buffer.WriteInt32(0);
            driver.PlayerData.WriteRecordSections(buffer);
            payload = buffer.buffer;
            NetLog.Info("net: driver's player record of " + payload.Length + " bytes");
        }

        public override byte[] Serialize()
        {
            return payload;
        }
    }

    // 16: one 4-byte section of the player profile, as the profile writes it.
    public sealed class ProfileSectionMessage : NetMessage
    {
        public const int SectionSize = 4;
        readonly byte[] section;

        public ProfileSectionMessage(byte[] section) : base(16)
        {
            this.section = new byte[SectionSize];
            System.Buffer.BlockCopy(section, 0, this.section, 0, System.Math.Min(SectionSize, section.Length));
        }

        public override byte[] Serialize()
        {
            return (byte[])section.Clone();
        }
    }

    public sealed class Message18 : NetMessage
    {
        public bool hasExtra;
        public byte v1, v2, v3;
        public short v4, v5, v6, v7;
        public byte v8;
        public short v9;
        public bool flag;
        public string text;
        public byte v10, v11;
        public short extra;

        public Message18(bool hasExtra, byte v1, byte v2, byte v3, short v4, short v5, short v6, short v7, byte v8, short v9,
            bool flag, string text, byte v10, byte v11, short extra) : base(18)
        {
            this.hasExtra = hasExtra;
            this.v1 = v1;
            this.v2 = v2;
            this.v3 = v3;
            this.v4 = v4;
            this.v5 = v5;
            this.v6 = v6;
            this.v7 = v7;
            this.v8 = v8;
            this.v9 = v9;
            this.flag = flag;
            this.text = text;
            this.v10 = v10;
            this.v11 = v11;
            this.extra = extra;
        }

        protected override int PayloadSize
        {
            get { return 18 + Size16(text) + (hasExtra ? 2 : 0); }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteBool(hasExtra);
            buffer.WriteByte(v1);
            buffer.WriteByte(v2);
            buffer.WriteByte(v3);
            buffer.WriteInt16(v4);
            buffer.WriteInt16(v5);
            buffer.WriteInt16(v6);
            buffer.WriteInt16(v7);
            buffer.WriteByte(v8);
            buffer.WriteInt16(v9);
            buffer.WriteBool(flag);
            buffer.WriteString16(text ?? "");
            buffer.WriteByte(v10);
            buffer.WriteByte(v11);
            if (hasExtra)
                buffer.WriteInt16(extra);
        }
    }

    public sealed class Message19 : EmptyMessage
    {
        public Message19() : base(19) { }
    }

    public sealed class Message20 : ByteMessage
    {
        public Message20(byte value) : base(20, value) { }
    }

    public sealed class Message21 : NetMessage
    {
        public readonly byte[] bytes = new byte[6];
        public short value;
        public bool flag;
        public byte last;

        public Message21(byte b1, byte b2, byte b3, byte b4, byte b5, byte b6, short value, bool flag, byte last) : base(21)
        {
            bytes[0] = b1;
            bytes[1] = b2;
            bytes[2] = b3;
            bytes[3] = b4;
            bytes[4] = b5;
            bytes[5] = b6;
            this.value = value;
            this.flag = flag;
            this.last = last;
        }

        protected override int PayloadSize
        {
            get { return 10; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteBytes(bytes);
            buffer.WriteInt16(value);
            buffer.WriteBool(flag);
            buffer.WriteByte(last);
        }
    }

    public sealed class Message23 : Int32Message
    {
        public Message23(int value) : base(23, value) { }
    }

    // 24: the player's items: (id, value) pairs, then ids. Counts are 16-bit.
    public sealed class ItemListMessage : NetMessage
    {
        public short[] ids;
        public byte[] values;
        public short[] secondIds;

        // ids and values pair by index.
        public ItemListMessage(short[] ids, byte[] values, short[] secondIds) : base(24)
        {
            int n = System.Math.Min(ids.Length, values.Length);
            this.ids = new short[n];
            this.values = new byte[n];
            System.Array.Copy(ids, this.ids, n);
            System.Array.Copy(values, this.values, n);
            this.secondIds = (short[])secondIds.Clone();
        }

        // The quests the player holds, each with its state, then those he completed: what the
        // server hands the others of a room as his (151).
        public static ItemListMessage Of(QuestLog log)
        {
            int n = System.Math.Min(log.active.Count, short.MaxValue);
            var ids = new short[n];
            var states = new byte[n];
            for (int i = 0; i < n; ++i)
            {
                ids[i] = (short)log.active[i].questId;
                states[i] = (byte)log.active[i].status;
            }
            int m = System.Math.Min(log.completed.Count, short.MaxValue);
            var done = new short[m];
            for (int i = 0; i < m; ++i)
                done[i] = (short)log.completed[i].questId;
            return new ItemListMessage(ids, states, done);
        }

        protected override int PayloadSize
        {
            get { return 4 + 3 * ids.Length + 2 * secondIds.Length; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt16((short)ids.Length);
            for (int i = 0; i < ids.Length; ++i)
            {
                buffer.WriteInt16(ids[i]);
                buffer.WriteByte(values[i]);
            }
            buffer.WriteInt16((short)secondIds.Length);
            foreach (short id in secondIds)
                buffer.WriteInt16(id);
        }
    }

    public sealed class Message27 : Int32Message
    {
        public Message27(int value) : base(27, value) { }
    }

    // 29: one byte (over the 32-bit widths of the service summaries).
    public sealed class Message29 : ByteMessage
    {
        public Message29(byte value) : base(29, value) { }
    }

    // 30: the second byte only when the first is 0.
    public sealed class Message30 : NetMessage
    {
        public byte valueA, valueB;

        public Message30(byte valueA, byte valueB) : base(30)
        {
            this.valueA = valueA;
            this.valueB = valueB;
        }

        public override byte[] Serialize()
        {
            return valueA == 0 ? new[] { valueA, valueB } : new[] { valueA };
        }
    }

    // 50: five i32 of 1.
    public sealed class Message50 : NetMessage
    {
        public Message50() : base(50) { }

        protected override int PayloadSize
        {
            get { return 20; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            for (int i = 0; i < 5; ++i)
                buffer.WriteInt32(1);
        }
    }

    // 100: kind and the client's UTC time in milliseconds, which the server echoes.
    public sealed class HeartbeatMessage : NetMessage
    {
        public byte kind;
        public long stamp;

        public HeartbeatMessage(byte kind, long stamp) : base(100)
        {
            this.kind = kind;
            this.stamp = stamp;
        }

        protected override int PayloadSize
        {
            get { return 9; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteByte(kind);
            buffer.WriteInt64(stamp);
        }
    }

    public sealed class Message193 : Int32Message
    {
        public Message193(int value) : base(193, value) { }
    }

    public sealed class Message198 : ByteMessage
    {
        public Message198(byte value) : base(198, value) { }
    }
}
