using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The in-game rules: level entry, ready, relay to the room's other members, drops.
    public sealed partial class GameServer
    {
        // Equipment pairs in a player record, and the appearance bytes (the record of 170).
        const int WeaponSlots = 4, AppearanceBytes = 3;
        const int TrackedUnitReport = 5;

        enum Relay { None, ByteForByte, SenderFirst, Owner }

        // How each relayed kind reaches the others: the incoming layout is the payload itself, or
        // the payload after the sender's id; 171 is rebuilt. Min and max bound the payload. A kind
        // the sender hears too is the server's answer to it as well as the others' news.
        struct RelayRule
        {
            public Relay Form;
            public int Min, Max;
            public bool SenderHears;
            public RelayRule(Relay form, int min, int max, bool senderHears = false)
            {
                Form = form;
                Min = min;
                Max = max;
                SenderHears = senderHears;
            }
        }

        static readonly Dictionary<int, RelayRule> relays = new Dictionary<int, RelayRule>
        {
            { 102, new RelayRule(Relay.SenderFirst, 12, 12) },
            { 103, new RelayRule(Relay.SenderFirst, 2, 2) },
            { 111, new RelayRule(Relay.SenderFirst, 1, 1) },
            { 143, new RelayRule(Relay.SenderFirst, 2 * WeaponSlots + 1, 2 * WeaponSlots + 1) },
            { 170, new RelayRule(Relay.SenderFirst, AppearanceBytes, AppearanceBytes) },
            // A timed shield's start and end: its owner's shield is granted and broken by the
            // answer, or it would stand shielded and unsteerable for good.
            { 180, new RelayRule(Relay.SenderFirst, 4, 4, true) },
            { 181, new RelayRule(Relay.SenderFirst, 0, 0, true) },
            { 105, new RelayRule(Relay.ByteForByte, 3, 7) },
            { 106, new RelayRule(Relay.ByteForByte, 11, 18) },
            { 114, new RelayRule(Relay.ByteForByte, 14, 14) },
            { 172, new RelayRule(Relay.ByteForByte, 9, 9) },
            { 174, new RelayRule(Relay.ByteForByte, 4, 4) },
            { 175, new RelayRule(Relay.ByteForByte, 2, 2) },
            { 184, new RelayRule(Relay.ByteForByte, 14, 14) },
            { 182, new RelayRule(Relay.ByteForByte, 7, 7) },
            { 171, new RelayRule(Relay.Owner, 48, 48) },
            // Kinds whose incoming layout is their payload, or their payload after an i32.
            { 116, new RelayRule(Relay.ByteForByte, 13, 13) },
            { 160, new RelayRule(Relay.ByteForByte, 2, 2) },
            { 166, new RelayRule(Relay.ByteForByte, 1, 1) },
            { 192, new RelayRule(Relay.ByteForByte, 14, 14) },
            { 121, new RelayRule(Relay.SenderFirst, 2, 2) },
            { 124, new RelayRule(Relay.SenderFirst, 2, 2) },
            { 186, new RelayRule(Relay.SenderFirst, 1, 1) },
            { 195, new RelayRule(Relay.SenderFirst, 1, 1) },
            { 196, new RelayRule(Relay.SenderFirst, 1, 1) },
        };

        int nextDrop;

        void LobbyMore(ClientSession from, Frame frame, WireReader reader)
        {
            Unknown(from, frame, "unknown");
        }

        void GameFrame(ClientSession from, Frame frame, WireReader reader)
        {
            Room room = from.Room;
            if (room == null || !room.Started)
            {
                Unknown(from, frame, "not in a game:");
                return;
            }
            // 175 in its report form (a network id, a flag): a unit the member leaves with its
            // level. The others hear of nothing; the server forgets the member's summons.
            if (frame.Opcode == 175 && frame.Payload.Length == TrackedUnitReport)
            {
                SummonsLeave(room, from);
                Log(string.Format("{0} left a unit with its level", from));
                return;
            }
            RelayRule rule;
            if (relays.TryGetValue(frame.Opcode, out rule))
            {
                if (frame.Opcode == 170 && frame.Payload.Length == AppearanceBytes)
                    from.Appearance = frame.Payload;
                if (frame.Opcode == 102 && frame.Payload.Length == 12)
                {
                    var pose = new WireReader(frame.Payload);
                    from.PoseX = pose.Tenths();
                    from.PoseY = pose.Tenths();
                    from.PoseZ = pose.Tenths();
                    from.PoseHeading = pose.Tenths();
                    from.HasPose = true;
                }
                if (frame.Opcode == 171 && frame.Payload.Length == 48)
                {
                    var place = new WireReader(frame.Payload);
                    place.Bytes(4);
                    from.SummonX = place.Tenths();
                    from.SummonY = place.Tenths();
                    from.SummonZ = place.Tenths();
                    from.HasSummon = true;
                    from.SummonTargetsPlayer = false;
                }
                if (frame.Opcode == 175)
                    SummonEnded(from, room, frame.Payload);
                if (frame.Opcode == 143 || frame.Opcode == 111)
                    KeepWeapons(from, frame.Opcode, frame.Payload);
                RelayFrame(from, room, frame, rule);
                if (frame.Opcode == 160 && frame.Payload.Length == 2)
                    DemoChainFollowed(from, room, new WireReader(frame.Payload).I16());
                return;
            }
            switch (frame.Opcode)
            {
                case 101: EnterLevel(from, room, reader, true); break;
                case 134: EnterAgain(from, room, reader); break;
                case 193:
                    SendToRoom(room, 193, new WireWriter().I32(from.Account));
                    from.Ready = true;
                    PartyReady(from, room);
                    break;
                case 159: Chat(from, room, reader); break;
                case 173: SummonHit(from, room, frame); break;
                case 176: SummonShield(from, room, frame); break;
                case 119:
                    {
                        // Its position and throw in tenths, then the item it hands out.
                        reader.Bytes(12);
                        short item = reader.I16();
                        if (nextDrop == short.MaxValue)
                            nextDrop = 0;
                        SendToRoom(room, 119, new WireWriter().I16(++nextDrop).Raw(frame.Payload, 0, 14));
                        room.Drops[nextDrop] = item;
                        break;
                    }
                case 120:
                    {
                        short drop = reader.I16();
                        SendToRoom(room, 120, new WireWriter().I16(drop));
                        // One taker per drop: the first 120 removes it and gains its item.
                        short item;
                        if (room.Drops.TryGetValue(drop, out item) && room.Drops.Remove(drop))
                            Send(from, 169, new WireWriter().I16(item));
                        break;
                    }
                // A quest item a player picks up at an explore spot is its own: granted back (169).
                case 169: Send(from, 169, new WireWriter().I16(reader.I16())); break;
                case 185: SendToRoom(room, 185, new WireWriter().I16(reader.I16())); break;
                // A member's new level after its experience gain (189): the others hear it as its
                // look value C (188); the roster's record keeps it in a byte.
                case 189:
                    {
                        short level = reader.I16();
                        if (level > 0 && level <= byte.MaxValue)
                            from.Level = level;
                        SendToRoom(room, 188, new WireWriter().I32(from.Account).I16(level), from);
                        break;
                    }
                case 197: SummonTarget(from, room, frame, reader); break;
                default:
                    if (!WorldFrame(from, room, frame, reader))
                        Unknown(from, frame, "not relayed:");
                    break;
            }
        }

        // A summon's target in versus play (197): the others hear it as 198, the same fields.
        void SummonTarget(ClientSession from, Room room, Frame frame, WireReader reader)
        {
            if (frame.Payload.Length > 7)
            {
                Unknown(from, frame, "over-long");
                return;
            }
            bool isPlayer = reader.Bool();
            int id = reader.I32();
            byte type = reader.U8(), index = reader.U8();
            Log(string.Format("{0}'s summon {1}/{2} targets {3} {4}", from, type, index, isPlayer ? "player" : "summon", id));
            from.SummonTargetsPlayer |= isPlayer;
            SendToRoom(room, 198, new WireWriter().Bool(isPlayer).I32(id).U8(type).U8(index), from);
        }

        void RelayFrame(ClientSession from, Room room, Frame frame, RelayRule rule)
        {
            int length = frame.Payload.Length;
            if (length < rule.Min)
                throw new ShortPayloadException(string.Format("{0} bytes, the kind needs {1}", length, rule.Min));
            if (length > rule.Max)
            {
                Unknown(from, frame, "over-long");
                return;
            }
            var relayed = new WireWriter();
            switch (rule.Form)
            {
                case Relay.ByteForByte: relayed.Raw(frame.Payload); break;
                case Relay.SenderFirst: relayed.I32(from.Account).Raw(frame.Payload); break;
                case Relay.Owner:
                    {
                        int health, shield;
                        SummonSpawned(from, room, frame.Payload, out health, out shield);
                        relayed.I32(from.Account).Raw(frame.Payload, 0, 4).I32(health).I32(shield).Raw(frame.Payload, 4, 44);
                        break;
                    }
            }
            SendToRoom(room, frame.Opcode, relayed, rule.SenderHears ? null : from);
        }

        // 101 carries the entrant's record; 134 only where it stands, here only from a member that
        // never entered (EnterAgain). The entrant hears the whole roster with the session settings,
        // the others the entrant's record.
        void EnterLevel(ClientSession from, Room room, WireReader reader, bool full)
        {
            byte city = reader.U8(), scene = reader.U8();
            from.City = city;
            from.Scene = scene;
            CurrencyOnEntry(from);
            var record = new WireWriter();
            if (full)
            {
                int maxHealth = reader.I32(), maxEnergy = reader.I32(), emblem = reader.I32();
                byte[] weapons = reader.Bytes(2 * WeaponSlots);
                byte look = reader.U8();
                Array.Copy(weapons, from.Weapons, from.Weapons.Length);
                from.WeaponSlot = 0;
                from.MaxHealth = Math.Max(1, maxHealth);
                from.Health = from.MaxHealth;
                from.MaxEnergy = Math.Max(0, maxEnergy);
                record.I32(from.Account).Text8(from.User).U8(from.Level).U8(city).U8(scene).U8(0)
                    .I32(from.Health).I32(from.MaxHealth).I32(maxEnergy).I32(maxEnergy).I32(emblem);
                Looks(record, from).Raw(weapons).Raw(from.Appearance).U8(look);
            }
            else
            {
                record.I32(from.Account).Text8(from.User).U8(from.Level).U8(city).U8(scene).U8(0)
                    .I32(from.Health).I32(from.MaxHealth).I32(0).I32(0).I32(0);
                Looks(record, from).Raw(new byte[2 * WeaponSlots]).Raw(from.Appearance).U8(0);
            }
            from.Roster = record.Payload();
            var roster = new WireWriter();
            int count = 0;
            var records = new WireWriter();
            foreach (ClientSession member in room.Members)
                if (member.Roster != null)
                {
                    records.Raw(member.Roster);
                    ++count;
                }
            roster.U8(count).Raw(records.Payload()).U8(100).U8(0).U8(0).U8(100).I16(0).I16(0);
            Send(from, 101, roster);
            SendToRoom(room, 132, record, from);
            TellEntrant(from, room, full);
        }

        // The player record (15) begins with a 28-byte head (balance, save count, five hero values);
        // its sections then start with the job and the body type.
        const int RecordJobAt = 28, RecordBodyAt = 29;

        // The member's job, body type and level, which its figure on the others' devices shows: the
        // job and body from its player record (0 for a member that sent none, as the scripted peers),
        // the level as the server keeps it (the lobby's, then each 189).
        static WireWriter Looks(WireWriter record, ClientSession from)
        {
            byte[] player = from.PlayerRecord;
            bool known = player != null && player.Length > RecordBodyAt;
            return record.U8(known ? player[RecordJobAt] : (byte)0).U8(known ? player[RecordBodyAt] : (byte)0).I16(from.Level);
        }

        // The others hear that the member left each enemy group it was engaged in (141), so that
        // the next in each list takes the group over, and those engaged in it resync its roster (183).
        void LeaveWorld(Room room, ClientSession member)
        {
            member.Roster = null;
            member.VersusReady = false;
            member.HasPose = false;
            member.HasSummon = member.SummonTargetsPlayer = false;
            SummonsLeave(room, member);
            rescues.RemoveAll(r => r.Rescuer == member);
            var world = room.World as World;
            if (world == null)
                return;
            foreach (var pair in world.Engaged)
                if (pair.Value.Remove(member) && (pair.Key >> 8) == member.Scene)
                {
                    SendToRoom(room, 141, new WireWriter().U8(pair.Key & 0xff).I32(member.Account), member);
                    // Those still in the group's fight take its enemies again (183): the leaver's
                    // part of them is theirs now.
                    foreach (ClientSession engaged in pair.Value)
                        Send(engaged, 183, new WireWriter().U8(pair.Key & 0xff));
                }
            foreach (var waiting in world.Waiting.Values)
                waiting.RemoveAll(w => w.Key == member);
        }

        const long DemoStepMs = 200;
        long lastDemoTick;

        void Tick()
        {
            QueueTick();
            WorldTick();
            DropTick();
            CurrencyTick();
            long now = clock.ElapsedMilliseconds;
            if (Demo && now - lastDemoTick >= DemoStepMs)
            {
                // Five steps a second though the timer wakes late (restarting from now would make
                // every step last up to 300 ms); after a stall the steps resume, not catch up.
                lastDemoTick = now - lastDemoTick >= 2 * DemoStepMs ? now : lastDemoTick + DemoStepMs;
                DemoTick();
            }
            PeerAnswers();
        }
    }
}
