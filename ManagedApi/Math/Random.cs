using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Draws from the engine's one global generator.
    public static class Random
    {
        // Between min and max; a draw of 0 gives max exactly.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        // [min, max) for min < max, min when they are equal, (max, min] counted down from min otherwise.
        public static int Range(int min, int max) { return RandomRangeInt(min, max); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int RandomRangeInt(int min, int max);

        // In [0, 1).
        public static extern float value { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern Quaternion rotation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
