using System;
using System.Linq;

namespace TarneGameServer
{
    // A party's match (the control's party-match MARK): the queue request of the client whose game
    // login carries the mark, made from a co-op room once its whole party is ready, is not refused
    // as a lone player's in a room is: the room itself becomes the match, its members on the sides
    // they joined on, and each hears the game start. Armed once; "party-match off" disarms it.
    // With party-invite MARK the demo peer beside that client first invites its room into another
    // level, once, as a party member asking the others along would.
    public sealed partial class GameServer
    {
        // Null: off.
        string partyMatchMark, partyInviteMark;

        string PartyMatchCommand(string[] w)
        {
            Count(w, 1, 1);
            partyMatchMark = w[1] == "off" ? null : w[1];
            return "ok";
        }

        string PartyInviteCommand(string[] w)
        {
            Count(w, 1, 1);
            partyInviteMark = w[1] == "off" ? null : w[1];
            return "ok";
        }

        // True when the request started the party's match.
        bool PartyMatch(ClientSession from, byte mode)
        {
            Room room = from.Room;
            if (partyMatchMark == null || room == null || mode > 1 || !Matches(partyMatchMark, from.ClientText))
                return false;
            partyMatchMark = null;
            // The co-op game's world goes with it: nobody stands in the match's level yet.
            foreach (ClientSession member in room.Members.ToArray())
                LeaveWorld(room, member);
            room.World = null;
            invitations.Remove(room);
            room.PlayMode = (byte)(mode == 0 ? 3 : 4);
            room.LevelGroup = VersusLevelGroup;
            room.Started = true;
            Log(string.Format("{0}'s party of {1} starts its match in mode {2}", from, room.Members.Count, mode));
            foreach (ClientSession member in room.Members.ToArray())
                SendStart(member);
            return true;
        }

        // In the demo peer's step: its one level invitation to the marked client's room.
        void PartyInviteStep(ScriptedPeer peer, Room room)
        {
            if (partyInviteMark == null || invitations.ContainsKey(room))
                return;
            ClientSession client = room.Members.FirstOrDefault(m => m.Peer == null && m.HasPose && Matches(partyInviteMark, m.ClientText));
            if (client == null)
                return;
            partyInviteMark = null;
            Invite(peer.Session, room, LevelInvitation, new WireWriter().U8(1).U8(DemoOtherLevel).I16(0));
        }
    }
}
