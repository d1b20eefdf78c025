// Internal calls of Time whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Time
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_time();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_timeSinceLevelLoad();
        // Seconds the last frame took.
        public static extern float deltaTime { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_fixedDeltaTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_smoothDeltaTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_timeScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_timeScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_frameCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_realtimeSinceStartup();
    }
}
