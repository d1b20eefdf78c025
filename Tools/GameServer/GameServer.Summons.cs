using System;
using System.Linq;

namespace TarneGameServer
{
    // The room's summons: the server keeps each one's health and shield, so that a hit any device
    // reports (173: code, index, damage) is applied once, shield first, and every copy, the
    // owner's too, hears the result (173: code, index, health, shield). The owner's regenerated
    // shield (176: code, index, change) is added; its expiry (175) and its leaving end the record.
    public sealed partial class GameServer
    {
        public sealed class SummonVitals
        {
            public ClientSession Owner;
            public int Kind, Health, Shield, MaxShield;
            // The announcement's bytes (171 out), for an entrant's party state (134).
            public byte[] Spawn;
            // The demo peer's ticks since it saw the summon.
            public int PeerTicks;
        }

        // A summon announcement's bytes (171 out): the group, index, level and kind, the place and
        // heading, then the sixteen parameters. The first two are the ranged summon's (kind 0)
        // health and shield bonus percent, and the trap's (kind 2) health and shield themselves.
        const int SpawnKindAt = 3, SpawnFirstParameterAt = 16, SpawnSecondParameterAt = 18;
        const int RangedKind = 0, SupportKind = 1, TrapKind = 2;
        const int SummonReportBytes = 6;

        // The values the others' copies start with, as the owner's copy has them: level x 100, for
        // the ranged summon raised by its bonuses, for the trap its own. A record is kept for group
        // 0, the only group of units.
        void SummonSpawned(ClientSession from, Room room, byte[] payload, out int health, out int shield)
        {
            int kind = payload[SpawnKindAt];
            health = shield = from.Level * 100;
            if (kind == RangedKind)
            {
                health = Bonus(health, Parameter(payload, SpawnFirstParameterAt));
                shield = Bonus(shield, Parameter(payload, SpawnSecondParameterAt));
            }
            else if (kind == TrapKind)
            {
                health = Parameter(payload, SpawnFirstParameterAt);
                shield = Parameter(payload, SpawnSecondParameterAt);
            }
            if (payload[0] != 0)
                return;
            room.Summons[payload[1]] = new SummonVitals { Owner = from, Kind = kind, Health = health, Shield = shield, MaxShield = shield,
                Spawn = (byte[])payload.Clone() };
        }

        // A negative parameter reads as 0, as the copies read it.
        static int Parameter(byte[] payload, int at)
        {
            return Math.Max(0, (int)(short)(payload[at] << 8 | payload[at + 1]));
        }

        // Rounded up, in whole numbers.
        static int Bonus(int value, int percent)
        {
            return (int)Math.Min(int.MaxValue, ((long)value * (100 + percent) + 99) / 100);
        }

        // 173 and 176 of a summon the room holds; false for a frame of another length or an
        // unknown summon, which is dropped.
        bool SummonReport(ClientSession from, Room room, Frame frame, out SummonVitals summon, out int value)
        {
            summon = null;
            value = 0;
            if (frame.Payload.Length < SummonReportBytes)
                throw new ShortPayloadException(string.Format("{0} bytes, the kind needs {1}", frame.Payload.Length, SummonReportBytes));
            if (frame.Payload.Length > SummonReportBytes)
            {
                Unknown(from, frame, "over-long");
                return false;
            }
            var reader = new WireReader(frame.Payload);
            reader.U8();
            byte index = reader.U8();
            value = reader.I32();
            if (!room.Summons.TryGetValue(index, out summon))
            {
                Unknown(from, frame, "no summon " + index + ":");
                return false;
            }
            return true;
        }

        void SummonHit(ClientSession from, Room room, Frame frame)
        {
            SummonVitals summon;
            int damage;
            if (!SummonReport(from, room, frame, out summon, out damage))
                return;
            int left = Math.Max(0, damage);
            if (summon.Shield > 0)
            {
                int absorbed = Math.Min(summon.Shield, left);
                summon.Shield -= absorbed;
                left -= absorbed;
            }
            summon.Health = Math.Max(0, summon.Health - left);
            byte index = frame.Payload[1];
            if (summon.Health == 0)
                room.Summons.Remove(index);
            SendToRoom(room, 173, new WireWriter().U8(frame.Payload[0]).U8(index).I32(summon.Health).I32(summon.Shield));
        }

        // Only the owner regenerates its summon's shield.
        void SummonShield(ClientSession from, Room room, Frame frame)
        {
            SummonVitals summon;
            int change;
            if (!SummonReport(from, room, frame, out summon, out change) || summon.Owner != from)
                return;
            summon.Shield = (int)Math.Max(0, Math.Min(summon.MaxShield, (long)summon.Shield + change));
        }

        void SummonEnded(ClientSession from, Room room, byte[] payload)
        {
            SummonVitals summon;
            if (payload.Length == 2 && room.Summons.TryGetValue(payload[1], out summon) && summon.Owner == from)
                room.Summons.Remove(payload[1]);
        }

        static void SummonsLeave(Room room, ClientSession member)
        {
            foreach (byte index in room.Summons.Where(s => s.Value.Owner == member).Select(s => s.Key).ToArray())
                room.Summons.Remove(index);
        }

        // Whether the co-op demo's peers summon (the control's demo-summon; off at start).
        public bool DemoSummon;

        // The peer's step its summon's script starts at: a second into its walk, once it stands
        // where the client sees it.
        const int DemoSummonStep = 5;
        // Its index: the peer's slot (1) in the high four bits, its first summon in the low ones.
        const byte DemoSummonIndex = 0x10;
        const byte DemoSummonLevel = 99;
        const short DemoSummonHealthBonus = 20, DemoSummonShieldBonus = 10;
        // The enemies it turns to: the diver of the kinds' corner, then the spawn area's first.
        const byte DemoSpawnAreaGroup = 0;

        // A peer's summon placed (171): its index, kind, level, place and heading, and the first two
        // of its sixteen parameters (the ranged summon's health and shield bonus percents, the
        // mender's heal bonus and reach, the trap's health and shield).
        void DemoSummonPlaced(ScriptedPeer peer, byte index, int kind, byte level, float x, float y, float z, float heading, short first, short second)
        {
            var spawn = new WireWriter().U8(0).U8(index).U8(level).U8((byte)kind).Position(x, y, z)
                .Tenths(0).Tenths(heading).Tenths(0).I16(first).I16(second);
            for (int i = 2; i < 16; ++i)
                spawn.I16(0);
            PeerSends(peer, 171, spawn);
        }

        // With demo-summon on, a co-op demo peer summons a ranged summon (kind 0) in the middle of
        // its square, facing the client it walks beside, and drives it as its owner's copy would:
        // poses (184), each action (172: regroup 1, burst 2, heavy 3, moving burst 4, moving heavy
        // 5, retreat 6) from where it stands, targets (174), hits on it (173) and the shield it
        // regenerates (176), and at last its end (175): 27 s at five steps a second. The burst (its
        // 24 loops take 6 s) and the heavy attack play through; the moving attacks are cut short.
        void DemoSummonStepFor(ScriptedPeer peer, int step)
        {
            if (!DemoSummon)
                return;
            int s = step - DemoSummonStep;
            float x = peer.AnchorX + 2f, y = peer.AnchorY, z = peer.AnchorZ + 2f;
            float heading = (peer.AnchorHeading + 180f) % 360f;
            switch (s)
            {
                case 0: DemoSummonPlaced(peer, DemoSummonIndex, RangedKind, DemoSummonLevel, x, y, z, heading, DemoSummonHealthBonus, DemoSummonShieldBonus); break;
                case 5: DemoSummonPose(peer, x + 0.5f, y, z, (heading + 30f) % 360f); break;
                case 8: DemoSummonTarget(peer, DemoDiver); break;
                case 9: DemoSummonAction(peer, 2, x + 0.5f, y, z); break;
                case 40: DemoSummonAction(peer, 3, x + 0.5f, y, z); break;
                case 75: DemoSummonPose(peer, x, y, z, heading); break;
                case 77: DemoSummonAction(peer, 1, x, y, z); break;
                case 80: DemoSummonTarget(peer, DemoSpawnAreaGroup); break;
                case 81: DemoSummonAction(peer, 4, x, y, z); break;
                case 100: DemoSummonAction(peer, 5, x, y, z); break;
                case 120: DemoSummonAction(peer, 6, x, y, z); break;
                case 125: DemoSummonReport(peer, 173, 300); break;
                case 127: DemoSummonReport(peer, 173, 11000); break;
                case 129: DemoSummonReport(peer, 176, 50); break;
                case 131: DemoSummonReport(peer, 173, 100); break;
                case 135: PeerSends(peer, 175, new WireWriter().U8(0).U8(DemoSummonIndex)); break;
            }
        }

        // The versus peer's mender and trap: the next two indices of its slot, beside it.
        const byte DemoSupportIndex = DemoSummonIndex + 1, DemoTrapIndex = DemoSummonIndex + 2;
        const short DemoSupportHeal = 5, DemoSupportReach = 10, DemoTrapVitals = 100;
        // The peer's ticks (five a second) before it fells a client's mender or trap.
        const int DemoFellTicks = 10;

        // Once a client places a mender in a versus match, the peer answers as a player would: it
        // places its own trap and mender beside it (171; the trap, of 100 health and shield, where
        // the client's ranged summon may fell it). Two seconds after a client's mender or trap is
        // placed the peer fells it with one blow of its health and shield (173), whose report (173
        // at health 0) ends it on every device; a trap that sprang first is gone by then (175).
        void DemoVersusSupport(ScriptedPeer peer, Room room, float x, float y, float z)
        {
            foreach (var entry in room.Summons.ToArray())
            {
                SummonVitals summon = entry.Value;
                if (summon.Owner.Peer != null || summon.Kind != SupportKind && summon.Kind != TrapKind)
                    continue;
                if (summon.Kind == SupportKind && !peer.SupportPlaced)
                {
                    peer.SupportPlaced = true;
                    DemoSummonPlaced(peer, DemoTrapIndex, TrapKind, DemoSummonLevel, x + 1.5f, y, z - 1.5f, 0f, DemoTrapVitals, DemoTrapVitals);
                    DemoSummonPlaced(peer, DemoSupportIndex, SupportKind, DemoSummonLevel, x - 1.5f, y, z - 1.5f, 0f, DemoSupportHeal, DemoSupportReach);
                    Log(string.Format("demo peer {0} places its trap and mender by {1:0.0} {2:0.0}", peer.Session, x, z));
                }
                if (++summon.PeerTicks != DemoFellTicks)
                    continue;
                Log(string.Format("demo peer {0} fells {1}'s {2} {3}", peer.Session, summon.Owner, summon.Kind == TrapKind ? "trap" : "mender", entry.Key));
                PeerSends(peer, 173, new WireWriter().U8(0).U8(entry.Key).I32(summon.Health + summon.Shield));
            }
        }

        void DemoSummonPose(ScriptedPeer peer, float x, float y, float z, float heading)
        {
            PeerSends(peer, 184, new WireWriter().U8(0).U8(DemoSummonIndex).Position(x, y, z).Tenths(0).Tenths(heading).Tenths(0));
        }

        void DemoSummonAction(ScriptedPeer peer, byte action, float x, float y, float z)
        {
            PeerSends(peer, 172, new WireWriter().U8(0).U8(DemoSummonIndex).U8(action).Position(x, y, z));
        }

        void DemoSummonTarget(ScriptedPeer peer, byte group)
        {
            PeerSends(peer, 174, new WireWriter().U8(0).U8(DemoSummonIndex).U8(group).U8(0));
        }

        void DemoSummonReport(ScriptedPeer peer, int opcode, int value)
        {
            PeerSends(peer, opcode, new WireWriter().U8(0).U8(DemoSummonIndex).I32(value));
        }
    }
}
