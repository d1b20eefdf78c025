using System.Collections.Generic;

namespace TarneGame
{
    // The replies of the login, lobby, room and game-start exchange (opcodes up to 50, and 193).
    // Each reads exactly its fields; bytes after them are ignored.

    // 1: the login server's answer; accepted results hand the client over to a game server.
    public sealed partial class LoginReply : NetReply
    {
        public byte result;
        public int accountValue;
        public string address;
        public int valueV;
        public short loginMode;

        public bool Accepted
        {
            get { return result == 0 || result == 11; }
        }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            result = reader.ReadByte();
            if (result == 0)
            {
                accountValue = reader.ReadInt32();
                address = reader.ReadString8();
                valueV = reader.ReadInt32();
                loginMode = reader.ReadInt16();
            }
            else if (result == 11)
                address = reader.ReadString8();
            NetLog.Info("net: login result " + result);
        }
    }

    // 4: the answer to CreateRoomMessage; code -1 refuses.
    public sealed partial class RoomCreatedReply : NetReply
    {
        public short code;
        public byte valueB;
        public string text;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            code = reader.ReadInt16();
            valueB = reader.ReadByte();
            text = reader.ReadString16();
        }
    }

    // 5: the answer to JoinRoomMessage; a refusal (-1) carries the code alone.
    public sealed partial class RoomJoinReply : NetReply
    {
        public short code;
        public byte playMode;
        public byte valueB;
        public short value;
        public byte valueD;
        public byte valueE;
        public short valueF;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            code = reader.ReadInt16();
            if (code == -1)
                return;
            playMode = reader.ReadByte();
            valueB = reader.ReadByte();
            value = reader.ReadInt16();
            valueD = reader.ReadByte();
            valueE = reader.ReadByte();
            valueF = reader.ReadInt16();
        }
    }

    // 7: one page of the room list.
    public sealed partial class RoomListReply : NetReply
    {
        public byte page;
        public readonly List<RoomInfo> rooms = new List<RoomInfo>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            int count = reader.ReadByte();
            page = reader.ReadByte();
            for (int i = 0; i < count; ++i)
            {
                RoomInfo room = RoomInfo.ReadListed(reader);
                rooms.Add(room);
                NetLog.Info("net: room " + room.roomId + " \"" + room.name + "\"");
            }
        }
    }

    // 8: one room's members; an entry with an empty name is a free slot.
    public sealed partial class Reply8 : NetReply
    {
        public RoomInfo room;

        public override void Deserialize(byte[] payload)
        {
            room = RoomInfo.ReadUpdate(Reader(payload));
        }
    }

    // 9: the room's game starts.
    public sealed partial class GameStartReply : NetReply
    {
        public short valueA;
        public byte playMode;
        public byte valueC;
        public short valueD;
        public byte levelGroup;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            valueA = reader.ReadInt16();
            playMode = reader.ReadByte();
            valueC = reader.ReadByte();
            valueD = reader.ReadInt16();
            levelGroup = reader.ReadByte();
        }
    }

    // 10: who leads the room.
    public sealed partial class LeaderReply : NetReply
    {
        public int unitId;

        public override void Deserialize(byte[] payload)
        {
            unitId = Reader(payload).ReadInt32();
        }
    }

    // 12: the game server's answer to GameLoginMessage.
    public sealed partial class AccountReply : NetReply
    {
        public bool ok;
        public int ownId;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            ok = reader.ReadBool();
            ownId = reader.ReadInt32();
        }
    }

    // 13: a time value without a stamp.
    public sealed class Reply13 : NetReply
    {
        public byte value;

        public override void Deserialize(byte[] payload)
        {
            value = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            NetworkSession.Instance.OnTimeReply(0, value, 0);
        }
    }

    // 14: currency granted by the server.
    public sealed partial class CurrencyReply : NetReply
    {
        public int amount;

        public override void Deserialize(byte[] payload)
        {
            amount = Reader(payload).ReadInt32();
        }
    }

    // 20: read, not used.
    public sealed class Reply20 : NetReply
    {
        public byte value;

        public override void Deserialize(byte[] payload)
        {
            value = Reader(payload).ReadByte();
        }
    }

    // 23: the versus ranking list.
    public sealed partial class RecordListReply : NetReply
    {
        public int total;
        public readonly List<VersusEntry> entries = new List<VersusEntry>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            total = reader.ReadInt32();
            int count = reader.ReadByte();
            for (int i = 0; i < count; ++i)
            {
                var entry = new VersusEntry();
                entry.Read(reader);
                entries.Add(entry);
            }
        }
    }

    // 27: the player's own versus entry.
    public sealed partial class RecordReply : NetReply
    {
        public readonly VersusEntry entry = new VersusEntry();

        public override void Deserialize(byte[] payload)
        {
            entry.Read(Reader(payload));
        }
    }

    // 30: a queue notice.
    public sealed partial class Reply30 : NetReply
    {
        public bool flag;
        public byte value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            flag = reader.ReadBool();
            value = reader.ReadByte();
        }
    }

    // 31: the game of a room is resumed.
    public sealed partial class GameResumeReply : NetReply
    {
        public short valueA;
        public byte valueB1, valueB2, valueB3, valueB4, valueB5;
        public bool flagF;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            valueA = reader.ReadInt16();
            valueB1 = reader.ReadByte();
            valueB2 = reader.ReadByte();
            valueB3 = reader.ReadByte();
            valueB4 = reader.ReadByte();
            valueB5 = reader.ReadByte();
            flagF = reader.ReadBool();
        }
    }

    // 50: five values read; only the last remains.
    public sealed class Reply50 : NetReply
    {
        public int value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            for (int i = 0; i < 5; ++i)
                value = reader.ReadInt32();
        }
    }

    // 193: a unit is ready.
    public sealed partial class ReadyReply : NetReply
    {
        public int unitId;

        public override void Deserialize(byte[] payload)
        {
            unitId = Reader(payload).ReadInt32();
        }
    }

    // 100: the server's answer to a heartbeat, with the echoed client stamp.
    public sealed class HeartbeatReply : NetReply
    {
        public byte kind;
        public int serverTime;
        public long stamp;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            kind = reader.ReadByte();
            serverTime = reader.ReadInt32();
            stamp = reader.ReadInt64();
        }

        public override void Handle()
        {
            NetworkSession.Instance.OnTimeReply(serverTime, kind, stamp);
        }

        // The driver's session measures nothing from it (stamp 0): the server was heard.
        public override void HandleFor(NetDriver driver)
        {
            if (driver.Session != null)
                driver.Session.OnTimeReply(serverTime, kind, 0);
        }
    }
}
