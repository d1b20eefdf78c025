using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The engine's frame clock; every value is kept by the time manager.
    public static class Time
    {
        // Seconds of game time since start-up.
        public static extern float time { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern float timeSinceLevelLoad { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Seconds the last frame took.
        public static extern float deltaTime { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Clamped to [0.0001, 10] seconds by the engine.
        public static extern float fixedDeltaTime { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern float smoothDeltaTime { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Values of 100 or more are refused (logged) and the scale stays.
        public static extern float timeScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern int frameCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Real seconds since start-up, independent of the time scale.
        public static extern float realtimeSinceStartup { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
