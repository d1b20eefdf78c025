// The clip regions of the running GUI code (groups, scroll views, windows) and the GUI matrix.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    internal static partial class GUIClip
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Push(ref Rect screenRect, ref Vector2 scrollOffset, ref Vector2 renderOffset, bool resetOffset);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Pop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector2 INTERNAL_CALL_Unclip_Vector2(ref Vector2 pos);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Unclip_Rect(ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector2 INTERNAL_CALL_Clip_Vector2(ref Vector2 absolutePos);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Matrix4x4 GetMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(ref Matrix4x4 m);

        internal static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
        {
            INTERNAL_CALL_Push(ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
        }
        internal static Vector2 Unclip(Vector2 pos) { return INTERNAL_CALL_Unclip_Vector2(ref pos); }
        internal static Rect Unclip(Rect rect) { return INTERNAL_CALL_Unclip_Rect(ref rect); }
        internal static Vector2 Clip(Vector2 absolutePos) { return INTERNAL_CALL_Clip_Vector2(ref absolutePos); }
        internal static void SetMatrix(Matrix4x4 m) { INTERNAL_CALL_SetMatrix(ref m); }
    }
}
