using System.Runtime.CompilerServices;

namespace TarneEngine.TestSupport
{
    // What the engine's materials hold that scripts cannot read.
    public static class MaterialFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RenderQueue(Material material);
    }
}
