// Internal calls of Texture2D whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Texture2D : Texture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Create();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SetPixel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetPixels();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Apply();
    }
}
