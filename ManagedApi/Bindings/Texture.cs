using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The base of the engine's textures.
    public partial class Texture : Object
    {
        protected Texture()
        {
        }

        // The size of the image data, in pixels.
        public virtual int height { get { return Internal_GetHeight(this); } }
        public virtual int width { get { return Internal_GetWidth(this); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetWidth(Texture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetHeight(Texture texture);
    }
}
