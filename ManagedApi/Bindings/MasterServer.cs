// Internal calls of MasterServer whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class MasterServer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_ipAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_ipAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_port();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_port();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void RequestHostList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void PollHostList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void RegisterHost();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UnregisterHost();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ClearHostList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_updateRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_updateRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_dedicatedServer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_dedicatedServer();
    }
}
