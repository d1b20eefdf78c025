using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // Invitations: a member's move back to the return scene (162, status 3) in a room with others
    // asks them to follow (162 kind 0, type 3, its account as the inviter). Every other member's
    // yes (163) accepts it for the room (kind 1), the first no closes it (kind 2); both carry the
    // ids that answered. 190, a member's report of why it declined, is only logged.
    public sealed partial class GameServer
    {
        const byte InviteKind = 0, AcceptedKind = 1, ClosedKind = 2;
        const byte ReturnInvitation = 3;
        const byte ReturnStatus = 3;

        sealed class Invitation
        {
            public ClientSession Inviter;
            public readonly List<int> Accepted = new List<int>();
        }

        // The room's invitation under way; one at a time.
        readonly Dictionary<Room, Invitation> invitations = new Dictionary<Room, Invitation>();

        // A member's 162 with the return status, the others present: its invitation to them.
        // True when it started one.
        bool InviteToReturn(ClientSession from, Room room, byte status)
        {
            if (status != ReturnStatus || room.Members.Count < 2 || invitations.ContainsKey(room))
                return false;
            var invitation = new Invitation { Inviter = from };
            invitations[room] = invitation;
            Log(string.Format("{0} invites room {1} back", from, room.Id));
            SendToRoom(room, 162, new WireWriter().U8(InviteKind).U8(ReturnInvitation).I32(from.Account));
            // In the demo the room's other scripted members follow at once: the clients decide.
            if (Demo)
                foreach (ClientSession member in room.Members)
                    if (member != from && member.Peer != null)
                        invitation.Accepted.Add(member.Account);
            return true;
        }

        void InviteReply(ClientSession from, Room room, WireReader reader)
        {
            reader.I32();
            bool accepted = reader.Bool();
            Invitation invitation;
            if (!invitations.TryGetValue(room, out invitation) || from == invitation.Inviter)
                return;
            if (!accepted)
            {
                EndInvitation(room, ClosedKind, new List<int> { from.Account });
                return;
            }
            if (!invitation.Accepted.Contains(from.Account))
                invitation.Accepted.Add(from.Account);
            if (room.Members.All(m => m == invitation.Inviter || invitation.Accepted.Contains(m.Account)))
                EndInvitation(room, AcceptedKind, invitation.Accepted);
        }

        void EndInvitation(Room room, byte kind, List<int> ids)
        {
            invitations.Remove(room);
            var end = new WireWriter().U8(kind).U8(ReturnInvitation).I32(0).I32(ids.Count);
            foreach (int id in ids)
                end.I32(id);
            Log(string.Format("room {0}'s invitation {1}", room.Id, kind == AcceptedKind ? "accepted" : "closed"));
            SendToRoom(room, 162, end);
        }

        // Whether the co-op demo's peer invites the room back once a client's hit on an enemy was
        // answered or a client's chat line arrived (the control's demo-invite; off at start).
        public bool DemoInvite;

        // The rooms where a client's enemy hit has been answered or a client chatted, for the demo
        // peer's invitation.
        readonly HashSet<Room> readyToInvite = new HashSet<Room>();

        void NoteInviteCue(ClientSession from, Room room)
        {
            if (DemoInvite && from.Peer == null)
                readyToInvite.Add(room);
        }

        // A client's leave ends its visit: the room's demo peers may invite the next client once.
        void ForgetInvitations(ClientSession member, Room room)
        {
            if (member.Peer != null)
                return;
            readyToInvite.Remove(room);
            invitations.Remove(room);
            foreach (ClientSession other in room.Members)
                if (other.Peer != null)
                    other.Peer.Invited = false;
        }

        // In the peer's step: its one invitation, as a client pressing its return key sends it.
        void DemoInviteStep(ScriptedPeer peer, Room room)
        {
            if (!DemoInvite || peer.Invited || !readyToInvite.Contains(room))
                return;
            peer.Invited = true;
            PeerSends(peer, 162, new WireWriter().I32(peer.Session.Account).U8(ReturnStatus).U8(0).U8(0).U8(0).I16(0));
        }
    }
}
