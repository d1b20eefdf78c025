using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // How a full-screen movie can be controlled; the shell's movie player reads the values.
    public enum FullScreenMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnInput = 2,
        Hidden = 3,
    }

    public enum FullScreenMovieScalingMode
    {
        None = 0,
        AspectFit = 1,
        AspectFill = 2,
        Fill = 3,
    }

    // The handheld device: full-screen movies from the bundle's "Data/Raw" folder or an http(s)
    // URL, played while the engine is paused.
    public static partial class Handheld
    {
        public static bool PlayFullScreenMovie(string path, Color bgColor, FullScreenMovieControlMode controlMode)
        {
            return INTERNAL_CALL_PlayFullScreenMovie(path, ref bgColor, controlMode, FullScreenMovieScalingMode.AspectFit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_PlayFullScreenMovie(string path, ref Color bgColor,
                                                                     FullScreenMovieControlMode controlMode,
                                                                     FullScreenMovieScalingMode scalingMode);
    }
}
