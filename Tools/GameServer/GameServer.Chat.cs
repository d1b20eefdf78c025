using System.Linq;

namespace TarneGameServer
{
    // Chat in a started room: a member's line (159: i32 id, i32 size, text8 name, i32 size, text8
    // text) reaches the whole room in the incoming layout (text8 name, text8 text), its sender
    // too, whose log shows it went out. In the demo
    // the room's demo peer answers a client's line with one of its own, so that one client sees a
    // line arrive; with demo-invite the peer then invites the room back, as after an answered hit.
    public sealed partial class GameServer
    {
        // What a demo peer answers a client's line with.
        public const string DemoChatAnswer = "hello from the room";

        void Chat(ClientSession from, Room room, WireReader reader)
        {
            reader.I32();
            reader.I32();
            string name = reader.Text8();
            reader.I32();
            string text = reader.Text8();
            Log(string.Format("chat from {0} in room {1}: \"{2}\"", from, room.Id, text));
            SendToRoom(room, 159, new WireWriter().Text8(name).Text8(text));
            if (!Demo || from.Peer != null)
                return;
            NoteInviteCue(from, room);
            ClientSession peer = room.Members.FirstOrDefault(m => m.Peer != null && m.Peer.Demo);
            if (peer != null)
                PeerSends(peer.Peer, 159, new WireWriter().I32(peer.Account).I32(0).Text8(peer.User).I32(0).Text8(DemoChatAnswer));
        }

        // A client readying for a party match in the demo: the room's scripted members ready
        // beside it, as players waiting for it would.
        void PartyReady(ClientSession from, Room room)
        {
            if (!Demo || from.Peer != null)
                return;
            // Each says so again: a member ready from an earlier game is news to this client.
            foreach (ClientSession member in room.Members.ToArray())
                if (member.Peer != null)
                    PeerSends(member.Peer, 193, new WireWriter());
        }
    }
}
