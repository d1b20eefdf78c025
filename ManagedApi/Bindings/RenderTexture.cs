// Internal calls of RenderTexture whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class RenderTexture : Texture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetWidth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetHeight();
    }
}
