// Texture drawing for the immediate-mode GUI.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // What the GUI's texture members hand to the engine; the native side mirrors this order.
#pragma warning disable 649 // filled in by the GUI's texture members
    internal struct DrawTextureArguments
    {
        public Rect screenRect;
        public Texture texture;
        public Rect sourceRect; // in texture coordinates, 0 to 1
        public int leftBorder;
        public int rightBorder;
        public int topBorder;
        public int bottomBorder;
        public Color32 color;
        public Material mat;
    }
#pragma warning restore 649

    public static partial class Graphics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DrawTexture(ref DrawTextureArguments arguments);
    }
}
