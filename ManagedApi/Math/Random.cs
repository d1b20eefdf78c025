using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public sealed class Random
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        public static int Range(int min, int max) { return RandomRangeInt(min, max); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int RandomRangeInt(int min, int max);

        public static extern float value { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern Quaternion rotation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
