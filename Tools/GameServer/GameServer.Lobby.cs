using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // Login, account, heartbeat and the lobby's rooms.
    public sealed partial class GameServer
    {
        public const int RoomCapacity = 4;
        // The control's daily of this name makes the next login of any user a new day's
        // (GameServer.Daily.cs).
        public const string AnyUser = "*";

        public sealed class Room
        {
            public short Id;
            public string Name = "", Comment = "";
            public byte LevelGroup, PlayMode;
            public short Password = -1;
            public short TimeValue = 300, QuestId, MinLevel, HostPing;
            public bool Started;
            public readonly List<ClientSession> Members = new List<ClientSession>();
            // Drops not yet taken, by number: the item each hands out.
            public readonly Dictionary<int, short> Drops = new Dictionary<int, short>();
            // The members' summons by index (one byte: at most 256).
            public readonly Dictionary<byte, SummonVitals> Summons = new Dictionary<byte, SummonVitals>();
            // The world of the room's game, made when first needed.
            public object World;
            public bool Locked { get { return Password != -1; } }
            public ClientSession Leader { get { return Members.Count > 0 ? Members[0] : null; } }
        }

        readonly Dictionary<string, int> accounts = new Dictionary<string, int>();
        readonly Dictionary<int, string> users = new Dictionary<int, string>();
        readonly Dictionary<string, int> loginResults = new Dictionary<string, int>();
        readonly HashSet<string> dailyLogins = new HashSet<string>();
        readonly HashSet<string> refusedAccounts = new HashSet<string>();
        readonly HashSet<string> muted = new HashSet<string>();
        readonly List<Room> rooms = new List<Room>();
        int nextAccount = 1000;
        short nextRoom;
        int clockOffset;

        void Send(ClientSession to, int opcode, WireWriter payload)
        {
            Send(to, opcode, payload.Payload());
        }

        void Send(ClientSession to, int opcode, byte[] payload)
        {
            if (to.Closing)
                return;
            ++framesOut;
            if (to.Peer != null)
            {
                to.Peer.Receive(opcode, payload);
                return;
            }
            if (!to.Write(WireWriter.Frame(opcode, payload)))
            {
                Log("closing " + to + ": output not read");
                Close(to);
            }
        }

        void SendToRoom(Room room, int opcode, WireWriter payload, ClientSession except = null)
        {
            byte[] bytes = payload.Payload();
            foreach (ClientSession member in room.Members.ToArray())
                if (member != except)
                    Send(member, opcode, bytes);
        }

        void Unknown(ClientSession from, Frame frame, string why)
        {
            ++unknown;
            Log(string.Format("{0} opcode {1} ({2} bytes) from {3}", why, frame.Opcode, frame.Payload.Length, from));
        }

        void Handle(ClientSession from, Frame frame)
        {
            ++framesIn;
            try
            {
                var reader = new WireReader(frame.Payload);
                if (frame.Opcode == 100)
                    Heartbeat(from, reader);
                else if (from.Kind == Listener.Login)
                {
                    if (frame.Opcode == 1)
                        Login(from, reader);
                    else
                        Unknown(from, frame, "not a login:");
                }
                else if (frame.Opcode == 12)
                    GameLogin(from, reader);
                else if (!from.LoggedIn)
                    Unknown(from, frame, "dropped before the account reply:");
                else if (frame.Opcode <= 100)
                    LobbyFrame(from, frame, reader);
                else
                    GameFrame(from, frame, reader);
            }
            catch (ShortPayloadException e)
            {
                ++shortFrames;
                Log(string.Format("short payload: opcode {0} ({1} bytes) from {2}: {3}", frame.Opcode, frame.Payload.Length, from, e.Message));
            }
            catch (ArgumentException e)
            {
                // An answer that cannot be encoded (a text too long to echo): that frame only.
                Log(string.Format("opcode {0} from {1} not answered: {2}", frame.Opcode, from, e.Message));
            }
        }

        void Heartbeat(ClientSession from, WireReader reader)
        {
            byte kind = reader.U8();
            long stamp = reader.I64();
            if (muted.Contains(from.Name))
                return;
            Send(from, 100, new WireWriter().U8(kind).I32(ServerMs).I64(stamp));
        }

        int AccountOf(string user)
        {
            int account;
            if (!accounts.TryGetValue(user, out account))
            {
                account = ++nextAccount;
                accounts[user] = account;
                users[account] = user;
            }
            return account;
        }

        void Login(ClientSession from, WireReader reader)
        {
            string user = reader.Text8();
            from.ClientText = reader.Text8();
            reader.Text8();
            from.Name = user;
            int gamePort;
            int result = LoginResultFor(user, from.ClientText, out gamePort);
            string address = "127.0.0.1:" + gamePort;
            var reply = new WireWriter().U8(result);
            if (result == 0)
            {
                bool daily = TakeDaily(user, from.ClientText);
                reply.I32(AccountOf(user)).Text8(address).I32(0).I16(daily ? 1 : 0);
            }
            else if (result == 11)
                reply.Text8(address);
            Send(from, 1, reply);
        }

        void GameLogin(ClientSession from, WireReader reader)
        {
            int id = reader.I32();
            string name = reader.Text8();
            from.ClientText = reader.Text8();
            reader.U8();
            if (from.LoggedIn)
            {
                Log("second account login from " + from + " ignored");
                return;
            }
            string user;
            if (id == 0)
            {
                user = name;
                id = ++nextAccount;
                users[id] = name;
            }
            else if (!users.TryGetValue(id, out user))
                user = name;
            from.Name = user;
            from.User = name;
            if (refusedAccounts.Contains(user) || refusedAccounts.Contains(name))
            {
                Send(from, 12, new WireWriter().U8(0).I32(-1));
                return;
            }
            from.LoggedIn = true;
            from.Account = id;
            if (from.Kind == Listener.Robot)
                ++robots;
            Send(from, 12, new WireWriter().U8(1).I32(id));
            SessionOpening(from);
        }

        void LobbyFrame(ClientSession from, Frame frame, WireReader reader)
        {
            switch (frame.Opcode)
            {
                case 15: PlayerRecord(from, frame.Payload); break;
                case 24: ItemList(from, reader, frame.Payload); break;
                case 4: CreateRoom(from, reader); break;
                case 5: JoinRoom(from, reader.I16(), reader.I16()); break;
                case 7:
                    {
                        // Its level, weapon slot and tracked chain, read whole but filtering nothing.
                        reader.U8(); reader.I16(); reader.U8(); reader.I16();
                        ListRooms(from, null);
                        break;
                    }
                case 10: ListRooms(from, reader.Text8()); break;
                case 8: Members(from, reader.I16()); break;
                case 19:
                    if (from.Room != null)
                        SendToRoom(from.Room, 10, new WireWriter().I32(from.Room.Leader.Account));
                    break;
                case 9: StartRoom(from); break;
                case 30: Queue(from, reader); break;
                case 27: Ranking(from); break;
                case 6: case 29: break;
                default: LobbyMore(from, frame, reader); break;
            }
        }

        // The largest player record kept: the game's is 52 bytes; a longer one is no record.
        public const int MaxPlayerRecord = 256;
        // Quests kept of a player's list (24), as the in-game lists keep them.
        public const int MaxListedQuests = 256;
        // Mithril the next player record is answered with (14); the control's currency. Its mark
        // names whose record takes it, as a daily mark does (a user, "*", or "text=T" for a game
        // login whose text is T): runs beside each other on one server take no other's grant.
        // With a delay the grant comes in play instead: that many milliseconds after the marked
        // player's next level entry in a room, as a credit settled while he plays would.
        int currencyGrant;
        string currencyMark = AnyUser;
        long currencyDelayMs = -1;
        ClientSession currencyTarget;
        long currencyAtMs;

        bool CurrencyMarks(ClientSession client)
        {
            return currencyGrant > 0 && (currencyMark == AnyUser || currencyMark == client.Name || currencyMark == LoginTextMark + client.ClientText);
        }

        void SendCurrency(ClientSession to)
        {
            Send(to, 14, new WireWriter().I32(currencyGrant));
            Log(string.Format("{0} Mithril granted to {1}", currencyGrant, to));
            currencyGrant = 0;
            currencyTarget = null;
        }

        // A level entry starts a delayed grant's wait; the first marked entrant keeps it.
        void CurrencyOnEntry(ClientSession from)
        {
            if (currencyDelayMs < 0 || currencyTarget != null || from.Peer != null || !CurrencyMarks(from))
                return;
            currencyTarget = from;
            currencyAtMs = clock.ElapsedMilliseconds + currencyDelayMs;
            Log(string.Format("{0} Mithril for {1} in {2} ms", currencyGrant, from, currencyDelayMs));
        }

        // From the timed rules, under the state lock. A target gone before its time frees the
        // grant for the mark's next entry.
        void CurrencyTick()
        {
            if (currencyTarget == null)
                return;
            if (!sessions.Contains(currencyTarget) || currencyTarget.Room == null)
                currencyTarget = null;
            else if (clock.ElapsedMilliseconds >= currencyAtMs)
                SendCurrency(currencyTarget);
        }

        // The player as the room's others meet him; a pending grant without a delay answers it.
        void PlayerRecord(ClientSession from, byte[] payload)
        {
            if (payload.Length > MaxPlayerRecord)
            {
                Log(string.Format("player record of {0} bytes from {1} refused: more than {2}", payload.Length, from, MaxPlayerRecord));
                return;
            }
            from.PlayerRecord = payload;
            Log(string.Format("player record of {0} bytes from {1}", payload.Length, from));
            if (currencyDelayMs < 0 && CurrencyMarks(from))
                SendCurrency(from);
        }

        // The player's quests with their states, then the ones he completed: what the room's
        // others are told of him (151) until his level's own lists (152, 153, 154) replace them.
        void ItemList(ClientSession from, WireReader reader, byte[] payload)
        {
            int n = reader.I16();
            if (n < 0 || n > MaxListedQuests || reader.Remaining < 3 * n + 2)
            {
                Log(string.Format("quest list from {0} refused: {1} quests in {2} bytes", from, n, payload.Length));
                return;
            }
            var quests = new List<short>(n);
            var progress = new Dictionary<short, byte>();
            for (int i = 0; i < n; ++i)
            {
                short id = reader.I16();
                quests.Add(id);
                progress[id] = reader.U8();
            }
            int m = reader.I16();
            if (m < 0 || m > MaxListedQuests || reader.Remaining < 2 * m)
            {
                Log(string.Format("quest list from {0} refused: {1} completed quests in {2} bytes", from, m, payload.Length));
                return;
            }
            var done = new List<short>(m);
            for (int i = 0; i < m; ++i)
                done.Add(reader.I16());
            from.ItemList = payload;
            from.Quests = quests;
            from.QuestsDone = done;
            from.Progress.Clear();
            foreach (var entry in progress)
                from.Progress[entry.Key] = entry.Value;
            Log(string.Format("quest list of {0} and {1} completed from {2}", n, m, from));
        }

        void CreateRoom(ClientSession from, WireReader reader)
        {
            bool hasExtra = reader.Bool();
            reader.U8();
            byte playMode = reader.U8();
            // A byte of the creator's player data (unused here).
            reader.U8();
            // The game's order: its level (unused here), its ping, the minimum level, the time
            // value; the quest after the name.
            reader.I16();
            short hostPing = reader.I16(), minLevel = reader.I16(), time = reader.I16();
            string name = reader.Text16();
            short questId = reader.I16();
            string comment = reader.Text16();
            short password = hasExtra ? reader.I16() : (short)-1;
            reader.U8();
            // The level the creator stands in: the room's level group, which its game starts in.
            byte levelGroup = reader.U8();
            // The reply carries the name back in a text16 and the list carries it per room.
            if (from.Room != null || playMode > 2 || nextRoom == short.MaxValue || name.Length > 64 || comment.Length > 256)
            {
                Send(from, 4, new WireWriter().I16(-1).U8(0).Text16(""));
                return;
            }
            Room room = NewRoom(name, playMode, levelGroup);
            room.QuestId = questId;
            room.MinLevel = minLevel;
            room.HostPing = hostPing;
            room.TimeValue = time;
            room.Comment = comment;
            room.Password = password;
            Enter(from, room);
            Send(from, 4, new WireWriter().I16(room.Id).U8(0).Text16(room.Name));
        }

        Room NewRoom(string name, byte playMode, byte levelGroup)
        {
            var room = new Room { Id = ++nextRoom, Name = name, PlayMode = playMode, LevelGroup = levelGroup };
            rooms.Add(room);
            return room;
        }

        void Enter(ClientSession member, Room room)
        {
            member.Room = room;
            member.Team = room.Members.Count % 2 + 1;
            member.Ready = false;
            room.Members.Add(member);
        }

        void JoinRoom(ClientSession from, short roomId, short level)
        {
            Room room = rooms.FirstOrDefault(r => r.Id == roomId);
            if (room == null || from.Room != null || room.Members.Count >= RoomCapacity || level < room.MinLevel)
            {
                Send(from, 5, new WireWriter().I16(-1));
                return;
            }
            from.Level = level;
            Enter(from, room);
            // The room's time (minutes): a joiner's play clock counts to it, as its creator's does.
            Send(from, 5, new WireWriter().I16(room.Id).U8(room.PlayMode).U8(0).I16(room.TimeValue).U8(from.Team).U8(0).I16(0));
            if (room.Started)
                SendStart(from);
            else if (Demo && from.Peer == null && room.Leader.Peer != null && !room.Leader.Peer.Demo)
                // A demo host starts its room once a player joined it, as a leader waiting for one would.
                StartRoom(room.Leader);
        }

        // The rooms in one frame, none of them highlighted.
        void ListRooms(ClientSession from, string filter)
        {
            var records = new WireWriter();
            int count = 0;
            foreach (Room room in rooms)
            {
                if (filter != null && room.Name.IndexOf(filter, StringComparison.OrdinalIgnoreCase) < 0)
                    continue;
                var record = new WireWriter().I16(room.Id).Text16(room.Name).U8(room.LevelGroup).U8(room.PlayMode)
                    .U8(RoomCapacity).U8(room.Members.Count).U8(room.Locked ? 1 : 0).I16(room.TimeValue)
                    .I16(room.QuestId).I16(room.MinLevel).I16(room.HostPing).Text16(room.Comment);
                if (room.Locked)
                    record.I16(room.Password);
                // A list is one frame: rooms past what fits are left out rather than cut.
                if (count == byte.MaxValue || records.Count + record.Count + 2 > WireWriter.MaxPayload)
                    break;
                records.Raw(record.Payload());
                ++count;
            }
            Send(from, 7, new WireWriter().U8(count).U8(0).Raw(records.Payload()));
        }

        void Members(ClientSession from, short roomId)
        {
            Room room = rooms.FirstOrDefault(r => r.Id == roomId);
            var reply = new WireWriter().I16(roomId);
            if (room == null)
            {
                Send(from, 8, reply.U8(0));
                return;
            }
            reply.U8(room.Members.Count);
            foreach (ClientSession member in room.Members)
                reply.Text8(member.User).I16(member.Level).U8(0);
            Send(from, 8, reply);
        }

        void StartRoom(ClientSession from)
        {
            Room room = from.Room;
            if (room == null || room.Leader != from)
            {
                Log("start from " + from + ", who leads no room, ignored");
                return;
            }
            room.Started = true;
            foreach (ClientSession member in room.Members.ToArray())
                SendStart(member);
        }

        void SendStart(ClientSession member)
        {
            Room room = member.Room;
            Send(member, 9, new WireWriter().I16(room.Id).U8(room.PlayMode).U8(member.Team).I16(0).U8(room.LevelGroup));
        }

        // A session leaving its room: the others hear 113 and, when the leader left, who leads now.
        void Leave(ClientSession member)
        {
            member.QueueMode = -1;
            Room room = member.Room;
            if (room == null)
                return;
            bool led = room.Leader == member;
            room.Members.Remove(member);
            member.Room = null;
            LeaveWorld(room, member);
            ForgetInvitations(member, room);
            if (room.Members.Count == 0)
            {
                rooms.Remove(room);
                return;
            }
            // The notice first: the leaver's figure, whose name it shows, goes with 113.
            if (room.Started)
                Notice(room, member, NoticeLeft);
            SendToRoom(room, 113, new WireWriter().I32(member.Account));
            if (led)
                SendToRoom(room, 10, new WireWriter().I32(room.Leader.Account));
        }
    }
}
