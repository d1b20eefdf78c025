using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Immediate drawing: vertices and colours go straight to the graphics device, between a
    // begin and an end the engine makes.
    public static class GL
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Vertex(ref Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Color(ref Color c);

        public static void Vertex(Vector3 v)
        {
            INTERNAL_CALL_Vertex(ref v);
        }

        public static void Color(Color c)
        {
            INTERNAL_CALL_Color(ref c);
        }
    }
}
