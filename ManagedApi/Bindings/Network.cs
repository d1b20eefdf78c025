// The network: start a server, connect, the connected players, the clock and the settings of the
// engine's one network manager. Instantiation, destruction and removal of buffered calls are
// declared without parameters until they are written; the native table answers them with nothing.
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

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Instantiate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DestroyPlayerObjects();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Internal_RemoveRPCs();
    }
}
