namespace TarneGame
{
    // One room as the server lists or updates it; a null slot is free.
    public class RoomInfo
    {
        public const short kDefaultTime = 300;
        // The most slots a room has; a listed room's larger count is capped.
        public const int MaxSlots = 8;

        public RoomSlot[] slots;
        public string name;
        public string extraText;
        public short roomId;
        // The length of slots.
        public byte slotCount;
        public byte roomByteB;
        // Occupied slots as the server counts them.
        public byte playerCount;
        // -1 unless mode is 1.
        public short modeValue = -1;
        public byte mode;
        public byte roomByteA;
        public short roomValueA;
        public short timeValue = kDefaultTime;
        public short roomValueB;
        public short roomValueC;

        public RoomInfo(int slotCount)
        {
            this.slotCount = (byte)slotCount;
            slots = new RoomSlot[slotCount];
        }

        public RoomSlot[] Slots { get { return slots; } set { slots = value; } }
        public string Name { get { return name; } set { name = value; } }
        public string ExtraText { get { return extraText; } set { extraText = value; } }
        public short RoomId { get { return roomId; } set { roomId = value; } }
        public byte SlotCount { get { return slotCount; } set { slotCount = value; } }
        public byte RoomByteB { get { return roomByteB; } set { roomByteB = value; } }
        public byte PlayerCount { get { return playerCount; } set { playerCount = value; } }
        public short ModeValue { get { return modeValue; } set { modeValue = value; } }
        public byte Mode { get { return mode; } set { mode = value; } }
        public byte RoomByteA { get { return roomByteA; } set { roomByteA = value; } }
        public short RoomValueA { get { return roomValueA; } set { roomValueA = value; } }
        public short TimeValue { get { return timeValue; } set { timeValue = value; } }
        public short RoomValueB { get { return roomValueB; } set { roomValueB = value; } }
        public short RoomValueC { get { return roomValueC; } set { roomValueC = value; } }

        // A room of the room list (opcode 7): its slots stay empty; modeValue is sent only in mode 1.
        public static RoomInfo ReadListed(ByteBuffer buffer)
        {
            short id = buffer.ReadInt16();
            string name = buffer.ReadString16();
            byte byteA = buffer.ReadByte();
            byte byteB = buffer.ReadByte();
            int slots = buffer.ReadByte();
            if (slots > MaxSlots)
            {
                NetLog.Warning("room " + id + " lists " + slots + " slots; " + MaxSlots + " kept");
                slots = MaxSlots;
            }
            var room = new RoomInfo(slots);
            room.roomId = id;
            room.name = name;
            room.roomByteA = byteA;
            room.roomByteB = byteB;
            room.playerCount = buffer.ReadByte();
            room.mode = buffer.ReadByte();
            room.timeValue = buffer.ReadInt16();
            room.roomValueA = buffer.ReadInt16();
            room.roomValueB = buffer.ReadInt16();
            room.roomValueC = buffer.ReadInt16();
            room.extraText = buffer.ReadString16();
            room.modeValue = room.IsMode1() ? buffer.ReadInt16() : (short)-1;
            return room;
        }

        // A room update (opcode 8): per slot an occupant, a value and a flag; an empty occupant is a
        // free slot, its value and flag dropped. Slots past MaxSlots are read and dropped, as the
        // list caps its rooms.
        public static RoomInfo ReadUpdate(ByteBuffer buffer)
        {
            short id = buffer.ReadInt16();
            int sent = buffer.ReadByte();
            if (sent > MaxSlots)
                NetLog.Warning("room " + id + " updates " + sent + " slots; " + MaxSlots + " kept");
            var room = new RoomInfo(System.Math.Min(sent, MaxSlots));
            room.roomId = id;
            for (int i = 0; i < sent; ++i)
            {
                string occupant = buffer.ReadString8();
                short value = buffer.ReadInt16();
                byte flag = buffer.ReadByte();
                if (i < room.slots.Length && !string.IsNullOrEmpty(occupant))
                    room.slots[i] = new RoomSlot { occupantName = occupant, value = value, flag = flag };
            }
            room.playerCount = room.CountPlayers();
            return room;
        }

        public byte CountPlayers()
        {
            byte count = 0;
            foreach (RoomSlot slot in slots)
            {
                if (slot != null)
                    ++count;
            }
            return count;
        }

        public bool IsMode1()
        {
            return mode == 1;
        }
    }
}
