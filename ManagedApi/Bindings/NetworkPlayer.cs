// Internal calls of NetworkPlayer whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial struct NetworkPlayer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetIPAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetExternalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetExternalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetLocalIP();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetLocalPort();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetPlayerIndex();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetGUID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetLocalGUID();
    }
}
