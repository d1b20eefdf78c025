// The master server: this server's registration under a game type and the host lists of a game
// type, through the engine's master-server interface.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class MasterServer
    {
        public static extern string ipAddress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int port
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int updateRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool dedicatedServer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RequestHostList(string gameTypeName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern HostData[] PollHostList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterHost(string gameTypeName, string gameName, string comment);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnregisterHost();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearHostList();
    }

    // One registered server of a host list; filled by the engine.
    public sealed class HostData
    {
#pragma warning disable 649
        int m_Nat;
        string m_GameType;
        string m_GameName;
        int m_ConnectedPlayers;
        int m_PlayerLimit;
        string[] m_IP;
        int m_Port;
        int m_PasswordProtected;
        string m_Comment;
        string m_GUID;
#pragma warning restore 649

        public bool useNat { get { return m_Nat != 0; } }
        public string gameType { get { return m_GameType; } }
        public string gameName { get { return m_GameName; } }
        public int connectedPlayers { get { return m_ConnectedPlayers; } }
        public int playerLimit { get { return m_PlayerLimit; } }
        public string[] ip { get { return m_IP; } }
        public int port { get { return m_Port; } }
        public bool passwordProtected { get { return m_PasswordProtected != 0; } }
        public string comment { get { return m_Comment; } }
        public string guid { get { return m_GUID; } }
    }
}
