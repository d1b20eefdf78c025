using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // Invitations: a member's move back to the return scene (162, status 3) in a room with others
    // asks them to follow (162 kind 0, type 3, its account as the inviter). Every other member's
    // yes (163) accepts it for the room (kind 1), the first no closes it (kind 2); both carry the
    // ids that answered. 190, a member's report of why it declined, is only logged. The demo
    // peer's invitations of the other types (0 a shared panel, 1 a place on the map, 2 a level)
    // the server starts itself, with their fields after the inviter.
    public sealed partial class GameServer
    {
        const byte InviteKind = 0, AcceptedKind = 1, ClosedKind = 2;
        const byte PanelInvitation = 0, MapInvitation = 1, LevelInvitation = 2, ReturnInvitation = 3;
        const byte ReturnStatus = 3;

        sealed class Invitation
        {
            public ClientSession Inviter;
            public byte Type;
            public readonly List<int> Accepted = new List<int>();
        }

        // The room's invitation under way; one at a time.
        readonly Dictionary<Room, Invitation> invitations = new Dictionary<Room, Invitation>();

        // A member's 162 with the return status, the others present: its invitation to them.
        // True when it started one.
        bool InviteToReturn(ClientSession from, Room room, byte status)
        {
            return status == ReturnStatus && Invite(from, room, ReturnInvitation, new WireWriter());
        }

        // An invitation of the type from a member to the room's others, the type's fields given;
        // false while the room has one under way or nobody else.
        bool Invite(ClientSession from, Room room, byte type, WireWriter fields)
        {
            if (room.Members.Count < 2 || invitations.ContainsKey(room))
                return false;
            var invitation = new Invitation { Inviter = from, Type = type };
            invitations[room] = invitation;
            Log(string.Format("{0} invites room {1}: type {2}", from, room.Id, type));
            SendToRoom(room, 162, new WireWriter().U8(InviteKind).U8(type).I32(from.Account).Raw(fields.Payload()));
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
            Invitation invitation = invitations[room];
            invitations.Remove(room);
            var end = new WireWriter().U8(kind).U8(invitation.Type).I32(0).I32(ids.Count);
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
                {
                    other.Peer.InvitesSent = 0;
                    other.Peer.InviteWait = 0;
                }
        }

        // With demo-invitations the demo peer's invitations, in turn once each ended and a second
        // passed: a shared panel, a place on the map twice, another level, the level the room is
        // in, a shared panel again, then back to the return scene (the control's
        // demo-invitations; off at start, when its one invitation is the return).
        public bool DemoInvitations;
        static readonly byte[] DemoInvitationTypes = { PanelInvitation, MapInvitation, MapInvitation, LevelInvitation, LevelInvitation, PanelInvitation, ReturnInvitation };
        // The level each level or map invitation names: the game's town and the demo hosts' field.
        const byte DemoOtherLevel = 32;
        const int DemoInviteGapSteps = 5;

        // In the peer's step: its next invitation, as a client pressing its return key sends the
        // return one.
        void DemoInviteStep(ScriptedPeer peer, Room room)
        {
            if (!DemoInvite || !readyToInvite.Contains(room) || invitations.ContainsKey(room))
                return;
            byte[] types = DemoInvitations ? DemoInvitationTypes : new[] { ReturnInvitation };
            if (peer.InvitesSent >= types.Length)
                return;
            if (peer.InviteWait > 0)
            {
                --peer.InviteWait;
                return;
            }
            byte type = types[peer.InvitesSent++];
            peer.InviteWait = DemoInviteGapSteps;
            if (type == ReturnInvitation)
            {
                PeerSends(peer, 162, new WireWriter().I32(peer.Session.Account).U8(ReturnStatus).U8(0).U8(0).U8(0).I16(0));
                return;
            }
            var fields = new WireWriter().U8(1);
            if (type != PanelInvitation)
            {
                // The second level invitation names the room's own level; the first map one, too.
                bool here = type == LevelInvitation ? peer.InvitesSent == 5 : peer.InvitesSent == 2;
                fields.U8(here ? room.LevelGroup : DemoOtherLevel).I16(0);
            }
            Invite(peer.Session, room, type, fields);
        }
    }
}
