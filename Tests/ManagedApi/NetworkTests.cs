using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace TarneEngine.TestSupport
{
    // A native peer of the network layer on 127.0.0.1, pumped with the engine's network update.
    public static class NetworkFixture
    {
        // Starts a fresh peer; its port.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StartPeer();
        // The peer joins the engine's server and waits for the server's init.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool JoinServer(int port, int milliseconds);
        // The peer answers the engine's client with player 1 and waits until it is a client.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ServeClient(int milliseconds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Pump(int milliseconds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string PeerGuid();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopPeer();
        // How many packets of that id the peer received.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Received(int id);
        // The view synchronises the component's state.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Observe(NetworkView view, Component observed);
    }

    // Writes down the connection messages its object receives.
    public class NetworkListener : MonoBehaviour
    {
        public static List<string> heard = new List<string>();
        void OnServerInitialized(NetworkPlayer player) { heard.Add("OnServerInitialized " + player); }
        void OnPlayerConnected(NetworkPlayer player) { heard.Add("OnPlayerConnected " + player); }
        void OnConnectedToServer() { heard.Add("OnConnectedToServer"); }
        void OnPlayerDisconnected(NetworkPlayer player) { heard.Add("OnPlayerDisconnected " + player); }
        void OnDisconnectedFromServer(NetworkDisconnection info) { heard.Add("OnDisconnectedFromServer " + (int)info); }
        void OnFailedToConnect(NetworkConnectionError error) { heard.Add("OnFailedToConnect " + (int)error); }
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    public static class NetworkTests
    {
        static GameObject Listen()
        {
            NetworkListener.heard.Clear();
            GameObject listener = new GameObject("NetworkListener");
            listener.AddComponent(typeof(NetworkListener));
            return listener;
        }

        static void Finish(GameObject listener)
        {
            Network.Disconnect(0);
            NetworkFixture.StopPeer();
            Object.DestroyImmediate(listener);
        }

        public static void AServerReachesScriptsAndSeesThePeerJoin()
        {
            GameObject listener = Listen();
            Assert.Equal(NetworkConnectionError.NoError, Network.InitializeServer(4, 0, false), "the server starts");
            Assert.True(Network.isServer, "a server");
            Assert.Equal(NetworkPeerType.Server, Network.peerType, "the peer type");
            Assert.Equal(0, Network.player.GetHashCode(), "the server is player 0");
            NetworkFixture.StartPeer();
            Assert.True(NetworkFixture.JoinServer(Network.player.port, 3000), "the peer joins");
            NetworkPlayer[] players = Network.connections;
            Assert.Equal(1, players.Length, "one connection");
            Assert.Equal("1", players[0].ToString(), "player 1");
            Assert.Equal("127.0.0.1", players[0].ipAddress, "the peer's address");
            Assert.Equal(NetworkFixture.PeerGuid(), players[0].guid, "the peer's guid");
            Assert.Equal(players[0].port > 0, true, "the peer's port");
            Assert.Equal(players[0].GetHashCode(), 1, "a player hashes to its index");
            Assert.Equal("OnServerInitialized 0|OnPlayerConnected 1", string.Join("|", NetworkListener.heard.ToArray()), "the messages");
            Finish(listener);
            Assert.Equal("OnServerInitialized 0|OnPlayerConnected 1|OnDisconnectedFromServer 19",
                         string.Join("|", NetworkListener.heard.ToArray()), "the server's own disconnection");
        }

        public static void AClientConnectsToThePeerAndDisconnects()
        {
            GameObject listener = Listen();
            int port = NetworkFixture.StartPeer();
            Assert.Equal(NetworkConnectionError.NoError, Network.Connect("127.0.0.1", port), "the attempt starts");
            Assert.True(!Network.isClient, "not a client before the server's init");
            Assert.True(NetworkFixture.ServeClient(3000), "the peer serves the client");
            Assert.True(Network.isClient, "a client");
            Assert.Equal(1, Network.player.GetHashCode(), "the player index the server gave");
            Assert.Equal("OnConnectedToServer", string.Join("|", NetworkListener.heard.ToArray()), "connected");
            Network.Disconnect();
            Assert.Equal("OnConnectedToServer|OnDisconnectedFromServer 19", string.Join("|", NetworkListener.heard.ToArray()), "disconnected");
            Assert.Equal(NetworkPeerType.Disconnected, Network.peerType, "disconnected");
            Finish(listener);
        }

        public static void DisconnectedCallsAnswerTheDisconnectedValues()
        {
            Assert.Equal(0, Network.connections.Length, "no connections");
            Assert.Equal(-1, Network.player.GetHashCode(), "no player");
            Assert.True(NetworkPlayer.unassigned == Network.player, "the unassigned player");
            Assert.Equal(-1, NetworkPlayer.unassigned.GetHashCode(), "hashes to -1");
            Assert.Equal("AllocatedID: 0", NetworkViewID.unassigned.ToString(), "the unassigned id");
            Assert.True(NetworkViewID.unassigned.Equals(new NetworkViewID()), "all zero is unassigned");
            Assert.True(!NetworkViewID.unassigned.Equals(NetworkPlayer.unassigned), "another type is never equal");
            Assert.True(!NetworkViewID.unassigned.Equals("AllocatedID: 0"), "nor a string");
            Assert.True(Network.time > 0, "the layer's clock runs");
            Network.sendRate = 7;
            Assert.Equal(7.0f, Network.sendRate, "the send rate as set");
            Network.sendRate = 15;
            Network.minimumAllocatableViewIDs = 120;
            Assert.Equal(120, Network.minimumAllocatableViewIDs, "the minimum as set");
            Network.minimumAllocatableViewIDs = 100;
            Assert.True(Network.isMessageQueueRunning, "the queue runs");
        }
    }
}
