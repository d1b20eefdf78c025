// Internal calls of Physics whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Physics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_get_gravity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_gravity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Internal_Raycast();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_RaycastAll();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_OverlapSphere();
    }
}
