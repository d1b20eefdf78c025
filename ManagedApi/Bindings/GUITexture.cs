// Internal calls of GUITexture whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUITexture : GUIElement
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_color();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_color();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_texture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_pixelInset();
    }
}
