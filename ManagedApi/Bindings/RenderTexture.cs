using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A texture the engine renders into.
    public partial class RenderTexture : Texture
    {
        // The render texture's size in pixels.
        public override int width { get { return Internal_GetWidth(this); } }
        public override int height { get { return Internal_GetHeight(this); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetWidth(RenderTexture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetHeight(RenderTexture texture);
    }
}
