// The network: start a server, connect, the connected players, the clock and the settings of the
// engine's one network manager, instantiation on every peer, destruction of a player's objects
// and removal of buffered calls.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Network
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern NetworkConnectionError InitializeServer(int connections, int listenPort, bool useNat);

        public static extern string incomingPassword
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern NetworkLogLevel logLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InitializeSecurity();

        public static NetworkConnectionError Connect(string IP, int remotePort)
        {
            return Connect(IP, remotePort, "");
        }

        public static NetworkConnectionError Connect(string IP, int remotePort, string password)
        {
            return Internal_ConnectToSingleIP(IP, remotePort, 0, password);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern NetworkConnectionError Internal_ConnectToSingleIP(string IP, int remotePort, int localPort, string password);

        public static void Disconnect()
        {
            Disconnect(200);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Disconnect(int timeout);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CloseConnection(NetworkPlayer target, bool sendDisconnectionNotification);

        public static extern NetworkPlayer[] connections
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static NetworkPlayer player { get { return new NetworkPlayer(Internal_GetPlayer()); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetPlayer();

        public static extern bool isClient
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isServer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern NetworkPeerType peerType
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLevelPrefix(int prefix);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetLastPing(NetworkPlayer player);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetAveragePing(NetworkPlayer player);

        public static extern float sendRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool isMessageQueueRunning
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static double time
        {
            get
            {
                double value;
                Internal_GetTime(out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_GetTime(out double t);

        public static extern int minimumAllocatableViewIDs
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HavePublicAddress();

        public static extern int maxConnections
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Creates the prefab here and on every other peer, with view ids of this player's.
        public static Object Instantiate(Object prefab, Vector3 position, Quaternion rotation, int group)
        {
            return INTERNAL_CALL_Instantiate(prefab, ref position, ref rotation, group);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object INTERNAL_CALL_Instantiate(Object prefab, ref Vector3 position, ref Quaternion rotation, int group);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyPlayerObjects(NetworkPlayer playerID);

        public static void RemoveRPCs(NetworkPlayer playerID)
        {
            Internal_RemoveRPCs(playerID, NetworkViewID.unassigned, 0xFFFFFFFF);
        }

        public static void RemoveRPCs(NetworkViewID viewID)
        {
            Internal_RemoveRPCs(new NetworkPlayer(-1), viewID, 0xFFFFFFFF);
        }

        static void Internal_RemoveRPCs(NetworkPlayer playerID, NetworkViewID viewID, uint channelMask)
        {
            INTERNAL_CALL_Internal_RemoveRPCs(playerID, ref viewID, channelMask);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_RemoveRPCs(NetworkPlayer playerID, ref NetworkViewID viewID, uint channelMask);
    }
}
