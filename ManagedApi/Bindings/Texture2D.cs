using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A texture whose pixels scripts can write while it is readable; Apply uploads them.
    public partial class Texture2D : Texture
    {
        // ARGB32 with mipmaps.
        public Texture2D(int width, int height)
        {
            Internal_Create(this, width, height, 5, true, false);
        }

        public Texture2D(int width, int height, int format, bool mipmap)
        {
            Internal_Create(this, width, height, format, mipmap, false);
        }

        public void SetPixel(int x, int y, Color color)
        {
            INTERNAL_CALL_SetPixel(this, x, y, ref color);
        }

        public void SetPixels(Color[] colors)
        {
            SetPixels(colors, 0);
        }

        // The whole mip level.
        public void SetPixels(Color[] colors, int miplevel)
        {
            int w = width >> miplevel;
            if (w < 1)
                w = 1;
            int h = height >> miplevel;
            if (h < 1)
                h = 1;
            SetPixels(0, 0, w, h, colors, miplevel);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetPixels(int x, int y, int blockWidth, int blockHeight, Color[] colors, int miplevel);

        public void Apply()
        {
            Apply(true, false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Apply(bool updateMipmaps, bool makeNoLongerReadable);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Create([Writable] Texture2D mono, int width, int height, int format, bool mipmap, bool linear);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetPixel(Texture2D self, int x, int y, ref Color color);
    }
}
