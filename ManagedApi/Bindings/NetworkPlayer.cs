// A connected peer by its player index (-1 for none). The local player's addresses and guid come
// from the local-address calls, every other player's from the manager's player table.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial struct NetworkPlayer
    {
        internal int index;

        internal NetworkPlayer(int playerIndex)
        {
            index = playerIndex;
        }

        bool IsLocal { get { return index == Internal_GetPlayerIndex(); } }

        public string ipAddress { get { return IsLocal ? Internal_GetLocalIP() : Internal_GetIPAddress(index); } }
        public int port { get { return IsLocal ? Internal_GetLocalPort() : Internal_GetPort(index); } }
        public string guid { get { return IsLocal ? Internal_GetLocalGUID() : Internal_GetGUID(index); } }
        public string externalIP { get { return Internal_GetExternalIP(); } }
        public int externalPort { get { return Internal_GetExternalPort(); } }

        public static NetworkPlayer unassigned { get { return new NetworkPlayer(-1); } }

        public static bool operator ==(NetworkPlayer lhs, NetworkPlayer rhs) { return lhs.index == rhs.index; }
        public static bool operator !=(NetworkPlayer lhs, NetworkPlayer rhs) { return lhs.index != rhs.index; }

        public override bool Equals(object other)
        {
            return other is NetworkPlayer && ((NetworkPlayer)other).index == index;
        }

        public override int GetHashCode() { return index; }
        public override string ToString() { return index.ToString(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetIPAddress(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetPort(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetExternalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetExternalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetLocalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetLocalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetPlayerIndex();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetGUID(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetLocalGUID();
    }
}
