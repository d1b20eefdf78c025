using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The older names of the handheld's movie player and vibration.
    public static partial class iPhoneUtils
    {
        public static void PlayMovie(string path, Color bgColor, int controlMode, int scalingMode)
        {
            INTERNAL_CALL_PlayMovie(path, ref bgColor, controlMode, scalingMode);
        }

        public static void PlayMovie(string path, Color bgColor, int controlMode)
        {
            PlayMovie(path, bgColor, controlMode, (int)FullScreenMovieScalingMode.AspectFit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_PlayMovie(string path, ref Color bgColor, int controlMode, int scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();
    }
}
