using System.Linq;

namespace TarneGameServer
{
    // The demo's lost connection (control "demo-drop on"): some seconds after a demo peer came
    // beside the clients of a started co-op room, the server closes their connections, as a
    // network would drop them, so that a client meets its connection-lost path.
    public sealed partial class GameServer
    {
        public bool DemoDrop;
        // Peer steps (five a second) from its first beside the clients to the drop.
        const int DemoDropSteps = 25;

        void DemoDropStep(ScriptedPeer peer, Room room, int step)
        {
            if (!DemoDrop || room.PlayMode >= 3 || step != DemoDropSteps)
                return;
            foreach (ClientSession member in room.Members.Where(m => m.Peer == null).ToArray())
            {
                Log(string.Format("demo drop: the connection of {0} closed", member));
                Close(member);
            }
        }
    }
}
