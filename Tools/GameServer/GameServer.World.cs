using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // World, combat and versus rules of a started room.
    public sealed partial class GameServer
    {
        // One enemy of the host's table: Kind is its health, Value its shield.
        sealed class Enemy
        {
            public int Health, Shield;
            // What the host's table last said it holds whole (the most it reported): a foe back
            // home (187) is that again.
            public int WholeHealth, WholeShield;
        }

        // One enemy as the authority's 137 describes it: where it stands and what it is; its
        // health and shield are the server's.
        sealed class EnemyRecord
        {
            public byte Slot, Type, Level;
            public int Config;
            public bool Flag;
            public byte[] Position;

            public static EnemyRecord Read(WireReader reader)
            {
                return new EnemyRecord { Slot = reader.U8(), Config = reader.I32(), Type = reader.U8(), Level = reader.U8(), Flag = reader.Bool(), Position = reader.Bytes(6) };
            }
        }

        sealed class World
        {
            public readonly Dictionary<int, Enemy> Enemies = new Dictionary<int, Enemy>();
            // Engaged lists by scene and group; the first member is the group's authority.
            public readonly Dictionary<int, List<ClientSession>> Engaged = new Dictionary<int, List<ClientSession>>();
            // Who waits for the authority's 137, by scene and group.
            public readonly Dictionary<int, List<KeyValuePair<ClientSession, byte[]>>> Waiting = new Dictionary<int, List<KeyValuePair<ClientSession, byte[]>>>();
            public readonly Dictionary<int, ClientSession> ExploreAsked = new Dictionary<int, ClientSession>();
            // Versus: tick counts and owners of the five team points, scores of sides 1 and 2.
            public readonly int[] Ticks = new int[10];
            public readonly int[] Owner = new int[5];
            public readonly int[] Score = new int[3];
            public bool Running, Over;
            public long StartedMs, LastSecondMs;
            // Kills of the running match: its first is reported special (first blood).
            public int Kills;
        }

        const int TeamPoints = 5, TicksToCapture = 5, MatchSeconds = 180;
        const int MaxEnemies = 4096;
        // An enemy's ratio in hundredths: as it was placed.
        const short FullRatio = 100;

        sealed class Rescue
        {
            public ClientSession Rescuer;
            public int Target;
            public long DueMs;
        }

        readonly List<Rescue> rescues = new List<Rescue>();

        static int Key(int scene, int group) { return scene << 8 | group; }
        static int Key(int scene, int group, int slot) { return scene << 16 | group << 8 | slot; }

        World WorldOf(Room room)
        {
            if (room.World == null)
                room.World = new World();
            return (World)room.World;
        }

        // The in-game kinds that change or read the room's world; false for the others.
        bool WorldFrame(ClientSession from, Room room, Frame frame, WireReader reader)
        {
            World world = WorldOf(room);
            switch (frame.Opcode)
            {
                case 136: StoreTable(from, world, reader); return true;
                // A group's presence (group, flag: 1 a spawn point whose enemies the client holds
                // already, 0 a roster's question) is a query in its list form: the answer (138)
                // brings the group's state and, for a roster, rebuilds it.
                case 138:
                    {
                        byte group = reader.U8();
                        reader.Bool();
                        Engage(from, room, world, group, false, 0);
                        DemoEngage(from, group);
                        return true;
                    }
                case 139:
                    {
                        byte group = reader.U8();
                        bool single = reader.Bool();
                        byte slot = single ? reader.U8() : (byte)0;
                        Engage(from, room, world, group, single, slot);
                        DemoEngage(from, group);
                        return true;
                    }
                case 137:
                    {
                        byte group = reader.U8();
                        bool single = reader.Bool();
                        byte slot = single ? reader.U8() : (byte)0;
                        var records = new List<EnemyRecord>();
                        if (single)
                            records.Add(EnemyRecord.Read(reader));
                        else
                        {
                            int n = reader.U8();
                            reader.Bool();
                            for (int i = 0; i < n; ++i)
                                records.Add(EnemyRecord.Read(reader));
                        }
                        AnswerWaiting(from, world, group, single, slot, records);
                        return true;
                    }
                case 141:
                    {
                        byte group = reader.U8();
                        List<ClientSession> list;
                        if (world.Engaged.TryGetValue(Key(from.Scene, group), out list))
                            list.Remove(from);
                        SendToRoom(room, 141, new WireWriter().U8(group).I32(from.Account), from);
                        return true;
                    }
                case 152:
                case 153:
                    {
                        reader.I32();
                        int n = reader.U8();
                        var ids = new List<short>();
                        for (int i = 0; i < n; ++i)
                            ids.Add(reader.I16());
                        if (frame.Opcode == 152) from.Quests = ids; else from.QuestsDone = ids;
                        if (frame.Opcode == 152)
                            NoteQuestsTaken(from, ids);
                        SendToRoom(room, frame.Opcode, new WireWriter().I32(from.Account).U8(n).Raw(frame.Payload, 5, 2 * n), from);
                        return true;
                    }
                case 154:
                    {
                        reader.I32();
                        short quest = reader.I16();
                        byte progress = reader.U8();
                        from.Progress[quest] = progress;
                        if (from.Progress.Count > 256)
                            from.Progress.Remove(from.Progress.Keys.First());
                        SendToRoom(room, 154, QuestProgressOf(from, quest), from);
                        // The quest's counter, for the others whose copy of its log holds it active.
                        SendToRoom(room, 190, new WireWriter().I32(from.Account).I16(quest).U8(progress), from);
                        return true;
                    }
                case 151:
                    foreach (ClientSession member in room.Members.Where(m => m != from).ToArray())
                        Send(from, 151, AllQuestsOf(member));
                    return true;
                case 164:
                    {
                        byte group = reader.U8();
                        world.ExploreAsked[Key(from.Scene, group)] = from;
                        // The asker makes the group's record, which the leader's layout (191) fills;
                        // the others keep theirs, which a record made anew would empty.
                        Send(from, 164, new WireWriter().U8(group).I32(room.Leader.Account));
                        Send(room.Leader, 168, new WireWriter().U8(group));
                        return true;
                    }
                case 165:
                    {
                        reader.U8();
                        int n = reader.U8();
                        reader.Bytes(4 * n);
                        SendToRoom(room, 191, new WireWriter().Raw(frame.Payload, 0, 2 + 4 * n));
                        // Then the room lays the group out on the states it now holds (166).
                        SendToRoom(room, 166, new WireWriter().Raw(frame.Payload, 0, 1));
                        return true;
                    }
                case 168:
                    reader.Bytes(5);
                    SendToRoom(room, 178, new WireWriter().Raw(frame.Payload, 0, 5), from);
                    return true;
                case 162:
                    {
                        reader.I32();
                        byte status = reader.U8();
                        byte value = reader.U8();
                        // The match state, or for a stage launch the session's stage mode.
                        byte stageMode = reader.U8();
                        byte scene = reader.U8();
                        short extra = reader.I16();
                        if (BeginEncounter(from, room, status, value) || InviteToReturn(from, room, status))
                            return true;
                        if (status == 2)
                            Send(from, 31, new WireWriter().I16(room.Id).U8(0).U8(scene).U8(room.PlayMode).U8(0).U8(0).Bool(false));
                        // A map stage's launch (status 1: its mode, the session's stage mode, the
                        // stage and the difficulty): the game has no reply that starts it, so it is
                        // only told.
                        else if (status == 1)
                            Log(string.Format("{0} asks for stage {1} in mode {2}, stage mode {3}, difficulty {4}", from, scene, value, stageMode, extra));
                        return true;
                    }
                case 163: InviteReply(from, room, reader); return true;
                case 190:
                    reader.I32();
                    Log(string.Format("{0} declined an invitation: state {1}", from, reader.U8()));
                    return true;
                default: return CombatFrame(from, room, world, frame, reader);
            }
        }

        void StoreTable(ClientSession from, World world, WireReader reader)
        {
            if (from != from.Room.Leader)
            {
                Log("world table from " + from + ", who is not the host, ignored");
                return;
            }
            var table = new Dictionary<int, Enemy>();
            int scenes = reader.U8();
            for (int s = 0; s < scenes; ++s)
            {
                byte scene = reader.U8();
                int groups = reader.U8();
                for (int g = 0; g < groups; ++g)
                {
                    byte group = reader.U8();
                    int enemies = reader.U8();
                    for (int e = 0; e < enemies; ++e)
                    {
                        byte slot = reader.U8();
                        reader.I32(); reader.U8(); reader.U8(); reader.U8();
                        var enemy = new Enemy { Health = reader.I32(), Shield = reader.I32() };
                        Enemy known;
                        int key = Key(scene, group, slot);
                        world.Enemies.TryGetValue(key, out known);
                        enemy.WholeHealth = Math.Max(enemy.Health, known == null ? 0 : known.WholeHealth);
                        enemy.WholeShield = Math.Max(enemy.Shield, known == null ? 0 : known.WholeShield);
                        if (table.Count < MaxEnemies)
                            table[key] = enemy;
                    }
                }
            }
            world.Enemies.Clear();
            foreach (var pair in table)
                world.Enemies[pair.Key] = pair.Value;
        }

        void Engage(ClientSession from, Room room, World world, byte group, bool single, byte slot)
        {
            int key = Key(from.Scene, group);
            List<ClientSession> list;
            if (!world.Engaged.TryGetValue(key, out list))
                world.Engaged[key] = list = new List<ClientSession>();
            if (!list.Contains(from))
                list.Add(from);
            byte[] query = single ? new[] { group, (byte)1, slot } : new[] { group, (byte)0 };
            // The first engaged of a group learns the state the host's table holds; so does whoever
            // asks while a scripted peer, which holds no enemies of its own, decides. One enemy's
            // state has no such form, so that query goes to the authority even when the asker is
            // the authority.
            if (!single && (list[0] == from || list[0].Peer != null))
                Send(from, 138, TableState(world, from.Scene, group, list));
            else
            {
                List<KeyValuePair<ClientSession, byte[]>> waiting;
                if (!world.Waiting.TryGetValue(key, out waiting))
                    world.Waiting[key] = waiting = new List<KeyValuePair<ClientSession, byte[]>>();
                if (!waiting.Any(w => w.Key == from && w.Value.SequenceEqual(query)))
                    waiting.Add(new KeyValuePair<ClientSession, byte[]>(from, query));
                Send(list[0], 139, new WireWriter().Raw(query));
            }
            var added = new WireWriter().Bool(single).U8(group);
            if (single)
                added.U8(slot);
            SendToRoom(room, 140, added.I32(from.Account), from);
        }

        // 138 in its state-only list form: the group's enemies of the host's table (slot, health,
        // shield, ratio; no place, as a state-only record moves nothing), then the engaged ids.
        WireWriter TableState(World world, int scene, byte group, List<ClientSession> list)
        {
            var enemies = world.Enemies.Where(p => p.Key >> 8 == Key(scene, group)).OrderBy(p => p.Key).Take(byte.MaxValue).ToList();
            var reply = new WireWriter().Bool(false).U8(group).Bool(true).U8(enemies.Count);
            foreach (var pair in enemies)
                reply.U8(pair.Key & 0xff).I32(pair.Value.Health).I32(pair.Value.Shield).I16(FullRatio).Raw(new byte[6]);
            return EngagedIds(reply, list);
        }

        // 138: the query (single, group, slot), state only false, the enemies, then the engaged
        // ids. One enemy's record has no slot and type of its own; a list's records carry both.
        static WireWriter EngagedReply(List<ClientSession> list, byte[] query, List<KeyValuePair<EnemyRecord, Enemy>> enemies)
        {
            bool single = query[1] == 1;
            var reply = new WireWriter().Bool(single).U8(query[0]);
            if (single)
                reply.U8(query[2]);
            reply.Bool(false);
            if (!single)
                reply.U8(enemies.Count);
            foreach (var pair in enemies)
            {
                EnemyRecord record = pair.Key;
                if (!single)
                    reply.U8(record.Slot);
                reply.I32(pair.Value.Health).I32(pair.Value.Shield).I16(FullRatio);
                if (!single)
                    reply.U8(record.Type).I32(record.Config);
                reply.U8(record.Level).Bool(record.Flag).Raw(record.Position);
            }
            return EngagedIds(reply, list);
        }

        static WireWriter EngagedIds(WireWriter reply, List<ClientSession> list)
        {
            reply.U8(list.Count);
            foreach (ClientSession member in list)
                reply.I32(member.Account);
            return reply;
        }

        // The authority's 137 answers the askers of the same form: a list the list askers, one
        // enemy those who asked for that slot. Health and shield come from the host's table; an
        // enemy the table lacks has no state the server could give and is left out. A one-enemy
        // query about it (a wave's new enemy, which no table names) is told that the enemy starts
        // anew (137): the asker's copy is its own, as it placed it.
        void AnswerWaiting(ClientSession from, World world, byte group, bool single, byte slot, List<EnemyRecord> records)
        {
            int key = Key(from.Scene, group);
            List<KeyValuePair<ClientSession, byte[]>> waiting;
            List<ClientSession> list;
            if (!world.Waiting.TryGetValue(key, out waiting) || !world.Engaged.TryGetValue(key, out list) || list.Count == 0 || list[0] != from)
                return;
            var known = new List<KeyValuePair<EnemyRecord, Enemy>>();
            foreach (EnemyRecord record in records)
            {
                Enemy enemy;
                if (world.Enemies.TryGetValue(Key(from.Scene, group, single ? slot : record.Slot), out enemy))
                    known.Add(new KeyValuePair<EnemyRecord, Enemy>(record, enemy));
                else
                    Log(string.Format("enemy ({0}, {1}) of {2}'s state is not in the host's table, left out", group, single ? slot : record.Slot, from));
            }
            foreach (var asker in waiting.Where(w => (w.Value[1] == 1) == single && (!single || w.Value[2] == slot)).ToList())
            {
                waiting.Remove(asker);
                if (!single || known.Count == 1)
                    Send(asker.Key, 138, EngagedReply(list, asker.Value, known));
                else
                    Send(asker.Key, 137, new WireWriter().U8(group).Bool(true).U8(slot));
            }
            if (waiting.Count == 0)
                world.Waiting.Remove(key);
        }

        bool CombatFrame(ClientSession from, Room room, World world, Frame frame, WireReader reader)
        {
            switch (frame.Opcode)
            {
                case 108:
                    {
                        byte group = reader.U8(), slot = reader.U8();
                        int damage = Math.Max(0, reader.I32());
                        bool flag = reader.Bool();
                        byte a = reader.U8();
                        reader.Bool();
                        byte b = reader.U8(), c = reader.U8();
                        Enemy enemy;
                        if (!world.Enemies.TryGetValue(Key(from.Scene, group, slot), out enemy))
                        {
                            Log(string.Format("hit on no enemy ({0}, {1}) from {2}", group, slot, from));
                            return true;
                        }
                        int onShield = Math.Min(enemy.Shield, damage);
                        bool standing = enemy.Health > 0;
                        enemy.Shield -= onShield;
                        enemy.Health = Math.Max(0, enemy.Health - (damage - onShield));
                        SendToRoom(room, 108, new WireWriter().U8(group).U8(slot).I32(damage).I32(enemy.Health).I32(enemy.Shield)
                            .I32(from.Account).Bool(flag).U8(a).U8(b).U8(c));
                        NoteInviteCue(from, room);
                        DemoFoeHandOver(from, room, group);
                        if (standing && enemy.Health == 0)
                            NoteFelled(from, room);
                        return true;
                    }
                case 187:
                    {
                        // The deciding client's foe home and whole again: so is the server's record
                        // of it, or the next hit's answer would put back the health it left with.
                        byte group = reader.U8(), slot = reader.U8();
                        Enemy enemy;
                        List<ClientSession> list;
                        if (!world.Enemies.TryGetValue(Key(from.Scene, group, slot), out enemy))
                            Log(string.Format("home again: no enemy ({0}, {1}) from {2}", group, slot, from));
                        else if (!world.Engaged.TryGetValue(Key(from.Scene, group), out list) || list.Count == 0 || list[0] != from)
                            Log(string.Format("home again: enemy ({0}, {1}) is not {2}'s to decide, ignored", group, slot, from));
                        else
                        {
                            enemy.Health = enemy.WholeHealth;
                            enemy.Shield = enemy.WholeShield;
                            Log(string.Format("enemy ({0}, {1}) home and whole again at {2}'s word: health {3}, shield {4}", group, slot, from,
                                              enemy.Health, enemy.Shield));
                        }
                        return true;
                    }
                case 135:
                    {
                        byte group = reader.U8(), slot = reader.U8();
                        int amount = reader.I32();
                        Enemy enemy;
                        if (world.Enemies.TryGetValue(Key(from.Scene, group, slot), out enemy))
                            enemy.Shield = (int)Math.Min(int.MaxValue, Math.Max(0L, (long)enemy.Shield + amount));
                        return true;
                    }
                case 110:
                    {
                        bool hasSource = reader.Bool();
                        int amount = reader.I16();
                        int source = hasSource ? reader.I32() : 0;
                        Damage(room, from, Math.Max(0, amount), source, false);
                        return true;
                    }
                case 115:
                    {
                        int damage = Math.Max(0, (int)reader.I16());
                        reader.I32();
                        int target = reader.I32();
                        reader.Bool();
                        byte hitIndex = reader.U8();
                        ClientSession victim = room.Members.FirstOrDefault(m => m.Account == target);
                        if (room.PlayMode < 3 || victim == null)
                            return true;
                        bool killed = Damage(room, victim, damage, from.Account, true);
                        SendToRoom(room, 115, new WireWriter().I32(from.Account).I32(target).I32(0).I32(0).I32(victim.Health)
                            .Bool(false).I32(damage).Bool(false).U8(hitIndex).U8(0).U8(0));
                        if (killed)
                            Killed(room, victim, from);
                        return true;
                    }
                case 118:
                    {
                        reader.U8();
                        reader.I16();
                        // Felled in versus, a member comes back only by its respawn or revive (125):
                        // a report its client sent before it heard of the kill (its regeneration
                        // sends one each second) would stand it up here while it lies dead there,
                        // and the next hit would be a second kill of one fall.
                        if (room.PlayMode >= 3 && from.Health <= 0)
                            return true;
                        from.Health = Math.Max(0, Math.Min(from.MaxHealth, (int)reader.I16()));
                        SendToRoom(room, 176, new WireWriter().I32(from.Account).I32(from.Health).I32(from.MaxHealth), from);
                        return true;
                    }
                case 178:
                    {
                        // A member's area heal reached another: an i32 account and an i16 amount.
                        // The target's health is the server's, so the room hears its heal (176);
                        // a downed or unknown target, or no amount, changes nothing.
                        int account = reader.I32();
                        int amount = reader.I16();
                        ClientSession target = room.Members.FirstOrDefault(m => m.Account == account);
                        if (target == null || target == from || target.Downed || target.Health <= 0 || amount <= 0)
                            return true;
                        target.Health = Math.Min(target.MaxHealth, target.Health + amount);
                        // The target heals by the amount itself (177), its heal bonus on it; the
                        // room's copies then hear the health the server keeps (176).
                        Send(target, 177, new WireWriter().I32(target.Account).I16(amount));
                        Log(string.Format("{0} heals {1} by {2}: {3}/{4}", from, target, amount, target.Health, target.MaxHealth));
                        SendToRoom(room, 176, new WireWriter().I32(target.Account).I32(target.Health).I32(target.MaxHealth));
                        return true;
                    }
                case 161:
                    {
                        reader.U8();
                        reader.I16();
                        int energy = Math.Max(0, Math.Min(from.MaxEnergy, (int)reader.I16()));
                        SendToRoom(room, 187, new WireWriter().I32(from.Account).I32(energy).I32(from.MaxEnergy), from);
                        return true;
                    }
                case 125:
                    from.Health = from.MaxHealth;
                    from.Downed = false;
                    from.JustBack = true;
                    SendToRoom(room, 125, new WireWriter().I32(from.Account).I16(reader.I16()));
                    return true;
                case 156:
                    {
                        reader.I32();
                        int target = reader.I32();
                        byte rescueState = reader.U8();
                        // The rescuer hears its own start too: its client kneels on it.
                        SendToRoom(room, 156, new WireWriter().I32(from.Account).I32(target).U8(rescueState));
                        rescues.RemoveAll(r => r.Rescuer == from);
                        if (rescueState == 0)
                            rescues.Add(new Rescue { Rescuer = from, Target = target, DueMs = clock.ElapsedMilliseconds + 3000 });
                        return true;
                    }
                case 157:
                    {
                        int ratio = reader.I16();
                        if (!from.Downed)
                            return true;
                        from.Downed = false;
                        from.Health = (int)Math.Max(1L, (long)from.MaxHealth * Math.Max(0, Math.Min(100, ratio)) / 100);
                        SendToRoom(room, 157, new WireWriter().I32(from.Account).I32(from.Health).I32(0));
                        Notice(room, from, NoticeBackUp);
                        return true;
                    }
                case 158:
                case 200:
                    // 200 without a payload is the marker: its sweep is the sender's own, and
                    // nobody went down.
                    if (frame.Opcode == 200 && frame.Payload.Length == 0)
                    {
                        Log(string.Format("{0} uses the marker", from));
                        return true;
                    }
                    reader.I32();
                    if (frame.Opcode == 200)
                    {
                        // A member going down has no health left: the others' copies of it hear
                        // its 0 first, as they do when a hit takes its last (a scripted peer goes
                        // down of itself, with health still on it).
                        from.Downed = true;
                        if (from.Health > 0)
                        {
                            from.Health = 0;
                            TellHealth(room, from);
                        }
                    }
                    SendToRoom(room, frame.Opcode, new WireWriter().I32(from.Account), from);
                    if (frame.Opcode == 200)
                        Notice(room, from, NoticeDown);
                    return true;
                case 303: VersusReady(from, room, world); return true;
                case 301:
                    {
                        int point = reader.I16();
                        if (room.PlayMode != 4 || !world.Running || point < 0 || point >= TeamPoints || from.Team < 1 || from.Team > 2)
                            return true;
                        int ticks = ++world.Ticks[point * 2 + from.Team - 1];
                        if (ticks >= TicksToCapture && world.Owner[point] != from.Team)
                        {
                            world.Owner[point] = from.Team;
                            world.Ticks[point * 2] = world.Ticks[point * 2 + 1] = 0;
                            SendScores(room, world);
                        }
                        return true;
                    }
            }
            return false;
        }

        // The member's vitals to the whole room (110): its health, no shield, no energy.
        void TellHealth(Room room, ClientSession member)
        {
            SendToRoom(room, 110, new WireWriter().I32(member.Account).I32(member.Health).I32(0).I32(0));
        }

        // Health off a member; at 0, 200 (co-op) or the kill (versus). True when this took the last.
        bool Damage(Room room, ClientSession member, int amount, int source, bool versusHit)
        {
            if (member.Health <= 0)
                return false;
            member.Health = Math.Max(0, member.Health - amount);
            if (!versusHit)
                TellHealth(room, member);
            if (member.Health > 0)
                return false;
            if (room.PlayMode < 3)
            {
                member.Downed = true;
                SendToRoom(room, 200, new WireWriter().I32(member.Account));
                Notice(room, member, NoticeDown);
                return false;
            }
            if (!versusHit)
                Killed(room, member, room.Members.FirstOrDefault(m => m.Account == source));
            return true;
        }

        void Killed(Room room, ClientSession victim, ClientSession killer)
        {
            ++victim.Deaths;
            if (killer != null && killer != victim)
                ++killer.Kills;
            World world = WorldOf(room);
            bool firstBlood = world.Running && killer != null && killer != victim && world.Kills++ == 0;
            SendToRoom(room, 126, new WireWriter().I32(killer != null ? killer.Account : 0).I32(0).I32(victim.Account)
                .I16(killer != null ? killer.Kills : 0).I16(0).U8(firstBlood ? 1 : 0));
            if (room.PlayMode == 3 && killer != null && killer.Team >= 1 && killer.Team <= 2 && world.Running)
            {
                ++world.Score[killer.Team];
                SendScores(room, world);
            }
        }

        void VersusReady(ClientSession from, Room room, World world)
        {
            from.VersusReady = true;
            if (room.PlayMode < 3 || world.Running || world.Over || room.Members.Any(m => !m.VersusReady))
                return;
            world.Running = true;
            world.StartedMs = world.LastSecondMs = clock.ElapsedMilliseconds;
            SendToRoom(room, 300, new WireWriter().U8(1));
            // Versus play's opening score, so that no client keeps a previous match's.
            if (room.PlayMode == 3)
                SendScores(room, world);
            if (room.PlayMode == 4)
            {
                var init = new WireWriter().I16(TeamPoints).I16(0).I16(0).U8(TeamPoints);
                for (int point = 0; point < TeamPoints; ++point)
                {
                    world.Owner[point] = TeamStartOwners[point];
                    init.U8(point).U8(world.Owner[point]).I16(0).I16(FullProgress);
                }
                SendToRoom(room, 303, init);
            }
        }

        // A point's capture in hundredths of its ticks: side 1's positive, side 2's negative.
        const short FullProgress = 100;

        static short Progress(World world, int point)
        {
            int a = world.Ticks[point * 2], b = world.Ticks[point * 2 + 1];
            return (short)(a >= b ? a * FullProgress / TicksToCapture : -b * FullProgress / TicksToCapture);
        }

        void SendScores(Room room, World world)
        {
            var scores = new WireWriter().I16(world.Score[1]).I16(world.Score[2]);
            if (room.PlayMode == 4)
            {
                scores.U8(TeamPoints);
                for (int point = 0; point < TeamPoints; ++point)
                    scores.U8(point).U8(world.Owner[point]).I16(Progress(world, point));
            }
            else
                scores.U8(0);
            SendToRoom(room, 302, scores);
            if (world.Score[1] >= MatchTarget || world.Score[2] >= MatchTarget)
                EndMatch(room, world);
        }

        void EndMatch(Room room, World world)
        {
            world.Running = false;
            world.Over = true;
            int winner = world.Score[1] >= world.Score[2] ? 1 : 2;
            foreach (ClientSession member in room.Members.ToArray())
                Send(member, 304, new WireWriter().U8(winner).I16(member.Team == winner ? 100 : 30));
            foreach (ClientSession player in room.Members.ToArray())
                SendToRoom(room, 305, new WireWriter().I32(player.Account).I16(player.Kills).I16(player.Deaths).I16(player.Assists).I16(0).I16(0));
        }

        void WorldTick()
        {
            long now = clock.ElapsedMilliseconds;
            foreach (Rescue rescue in rescues.Where(r => r.DueMs <= now).ToList())
            {
                rescues.Remove(rescue);
                if (rescue.Rescuer.Room != null && !rescue.Rescuer.Closing)
                    SendToRoom(rescue.Rescuer.Room, 156, new WireWriter().I32(rescue.Rescuer.Account).I32(rescue.Target).U8(2));
            }
            foreach (Room room in rooms.ToArray())
            {
                World world = room.World as World;
                if (world == null || !world.Running || now - world.LastSecondMs < 1000)
                    continue;
                world.LastSecondMs += 1000;
                if (room.PlayMode == 4)
                {
                    foreach (int owner in world.Owner)
                        if (owner > 0)
                            ++world.Score[owner];
                    SendScores(room, world);
                }
                if (world.Running && now - world.StartedMs >= MatchSeconds * 1000L)
                    EndMatch(room, world);
            }
        }
    }
}
