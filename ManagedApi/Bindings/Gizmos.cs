// Internal calls of Gizmos whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Gizmos
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawLine();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawWireSphere();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawSphere();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawWireCube();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawCube();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DrawIcon();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_color();
    }
}
