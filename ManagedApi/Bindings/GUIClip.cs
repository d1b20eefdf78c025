// Internal calls of GUIClip whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUIClip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Push();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Pop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Unclip_Vector2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Unclip_Rect();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Clip_Vector2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_SetMatrix();
    }
}
