// Editor gizmos: the player draws none, so scripts that draw them run unchanged and see nothing.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Gizmos
    {
        public static void DrawLine(Vector3 from, Vector3 to) { INTERNAL_CALL_DrawLine(ref from, ref to); }
        public static void DrawWireSphere(Vector3 center, float radius) { INTERNAL_CALL_DrawWireSphere(ref center, radius); }
        public static void DrawSphere(Vector3 center, float radius) { INTERNAL_CALL_DrawSphere(ref center, radius); }
        public static void DrawWireCube(Vector3 center, Vector3 size) { INTERNAL_CALL_DrawWireCube(ref center, ref size); }
        public static void DrawCube(Vector3 center, Vector3 size) { INTERNAL_CALL_DrawCube(ref center, ref size); }
        public static void DrawIcon(Vector3 center, string name) { INTERNAL_CALL_DrawIcon(ref center, name); }
        public static Color color
        {
            set { INTERNAL_set_color(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawLine(ref Vector3 from, ref Vector3 to);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawWireSphere(ref Vector3 center, float radius);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawSphere(ref Vector3 center, float radius);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawWireCube(ref Vector3 center, ref Vector3 size);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawCube(ref Vector3 center, ref Vector3 size);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawIcon(ref Vector3 center, string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_color(ref Color value);
    }
}
