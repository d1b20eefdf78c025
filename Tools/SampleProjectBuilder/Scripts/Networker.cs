using TarneEngine;

namespace SampleScripts
{
    // Starts a server on a port the system chooses, reports it with the crate's network view, and
    // stops it again: nothing leaves the machine.
    public class Networker : MonoBehaviour
    {
        void Start()
        {
            SampleLog.Line("Networker: server start " + Network.InitializeServer(2, 0, false));
        }

        void OnServerInitialized(NetworkPlayer player)
        {
            NetworkView view = (NetworkView)GetComponent(typeof(NetworkView));
            SampleLog.Line("Networker: serving as player " + player + " on a port above 0: " + (player.port > 0) +
                           ", view " + view.viewID + ", mine " + view.isMine + ", peers " + Network.connections.Length);
            Network.Disconnect();
        }

        void OnDisconnectedFromServer(NetworkDisconnection info)
        {
            SampleLog.Line("Networker: disconnected, " + info);
        }
    }
}
