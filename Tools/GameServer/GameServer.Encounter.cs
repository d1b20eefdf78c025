using System.Linq;

namespace TarneGameServer
{
    // Boss encounters: a member walking into one asks (162, status 0, value 1), and every member in
    // its scene hears that it begins (179 with the running phase), the asker too, so that they all
    // start it together. The clients keep the phase and ignore a second start while it runs. With
    // demo on, the demo peer walks into the encounter beside the asker, so that the boss has both
    // to choose from.
    public sealed partial class GameServer
    {
        const byte EncounterStatus = 0, EncounterAsked = 1;
        const byte EncounterRunning = 1;

        // True when the request was an encounter's.
        bool BeginEncounter(ClientSession from, Room room, byte status, byte value)
        {
            if (status != EncounterStatus || value != EncounterAsked)
                return false;
            Log(string.Format("{0} begins the encounter of scene {1}", from, from.Scene));
            foreach (ClientSession member in room.Members.ToArray())
            {
                if (member.Roster == null || member.City != from.City || member.Scene != from.Scene)
                    continue;
                Send(member, 179, new WireWriter().U8(EncounterRunning));
                ScriptedPeer peer = member.Peer;
                if (peer != null && peer.Demo && from.Peer == null && from.HasPose)
                    AnchorBeside(peer, from);
            }
            return true;
        }
    }
}
