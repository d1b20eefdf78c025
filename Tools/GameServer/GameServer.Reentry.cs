using System.Linq;

namespace TarneGameServer
{
    // A member's later level starts in its room (134: only where it stands now). The entrant
    // already holds the room's roster from its first entry: it hears the others' places, loadouts
    // and summons (134), and the others hear where the entrant is and what it carries (135). Its
    // own summons stayed behind in the level it left, so the server forgets them.
    public sealed partial class GameServer
    {
        // A 134 from a member with no roster record yet is a first entry told short: it gets the
        // roster as a 101 would.
        void EnterAgain(ClientSession from, Room room, WireReader reader)
        {
            if (from.Roster == null)
            {
                EnterLevel(from, room, reader, false);
                return;
            }
            byte city = reader.U8(), scene = reader.U8();
            from.City = city;
            from.Scene = scene;
            MoveRoster(from);
            SummonsLeave(room, from);
            Log(string.Format("{0} starts level {1}/{2} again", from, city, scene));
            Send(from, 134, PartyStateFor(from, room));
            SendToRoom(room, 135, LoadoutOf(from), from);
            TellEntrant(from, room, false);
        }

        // The roster record keeps the member's place for the next entrant's 101: its city and
        // scene follow the account, the name and the level byte.
        static void MoveRoster(ClientSession member)
        {
            int city = 4 + 1 + member.Roster[4] + 1;
            if (city + 1 >= member.Roster.Length)
                return;
            member.Roster[city] = (byte)member.City;
            member.Roster[city + 1] = (byte)member.Scene;
        }

        // The others in the level, each with its place, weapon slot, weapons and the summons the
        // server keeps for it: slot, level, kind, health, shield, place, heading and parameters.
        WireWriter PartyStateFor(ClientSession entrant, Room room)
        {
            ClientSession[] others = room.Members.Where(m => m != entrant && m.Roster != null).ToArray();
            var state = new WireWriter().U8(others.Length);
            foreach (ClientSession member in others)
            {
                state.I32(member.Account).U8(member.City).U8(member.Scene).U8(member.WeaponSlot).Raw(member.Weapons);
                SummonVitals[] summons = room.Summons.Values.Where(s => s.Owner == member && s.Spawn != null).ToArray();
                state.U8(summons.Length);
                foreach (SummonVitals summon in summons)
                    state.Raw(summon.Spawn, 1, 3).I32(summon.Health).I32(summon.Shield).Raw(summon.Spawn, 4, summon.Spawn.Length - 4);
            }
            return state;
        }

        static WireWriter LoadoutOf(ClientSession member)
        {
            return new WireWriter().I32(member.Account).U8(member.City).U8(member.Scene).U8(member.WeaponSlot).Raw(member.Weapons);
        }

        // The weapons a member's entry (101), its loadout (143) or its draw (111) last told; a
        // frame of another length is the relay's to refuse.
        static void KeepWeapons(ClientSession member, int opcode, byte[] payload)
        {
            if (opcode == 143 && payload.Length == member.Weapons.Length + 1)
            {
                System.Array.Copy(payload, 0, member.Weapons, 0, member.Weapons.Length);
                member.WeaponSlot = payload[member.Weapons.Length];
            }
            else if (opcode == 111 && payload.Length == 1)
                member.WeaponSlot = payload[0];
        }

        // Whether the co-op demo peer leaves its room a while after it followed a client into a
        // level started again, as a player closing the game does (the control's demo-leave; off at
        // start): the client hears the notice and 113.
        public bool DemoLeave;
        // Peer steps (five a second) between the follow and the leave: the client has seen its
        // figure placed by then.
        const int DemoLeaveSteps = 15;

        // In the peer's step; true once it left.
        bool DemoLeaveStep(ScriptedPeer peer)
        {
            if (!DemoLeave || !peer.Followed || ++peer.StepsSinceFollow < DemoLeaveSteps)
                return false;
            Log(string.Format("demo peer {0} leaves room {1}", peer.Session, peer.Session.Room.Id));
            Close(peer.Session);
            return true;
        }
    }
}
