// Internal calls of Font whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Font : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_material();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_material();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void HasCharacter();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_fontNames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_fontNames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_characterInfo();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_characterInfo();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RequestCharactersInTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetCharacterInfo();
    }
}
