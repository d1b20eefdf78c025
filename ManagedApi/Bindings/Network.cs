// Internal calls of Network whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Network
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeServer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_incomingPassword();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_logLevel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeSecurity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ConnectToSingleIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Disconnect();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CloseConnection();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_connections();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetPlayer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Instantiate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DestroyPlayerObjects();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Internal_RemoveRPCs();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isClient();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isServer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_peerType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetLevelPrefix();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetLastPing();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetAveragePing();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_sendRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_sendRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_isMessageQueueRunning();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_isMessageQueueRunning();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_minimumAllocatableViewIDs();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_minimumAllocatableViewIDs();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void HavePublicAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_maxConnections();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_maxConnections();
    }
}
