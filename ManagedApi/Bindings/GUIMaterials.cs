// The immediate-mode GUI's materials and its clip texture.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUI
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();

        // For alpha-blended GUI textures, clipped to the current GUI clip rectangle.
        public static extern Material blendMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // For opaque GUI textures, clipped the same way.
        public static extern Material blitMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
