using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The screen the player draws to.
    public static class Screen
    {
        public static extern bool showCursor
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern bool lockCursor
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Pixels of the current resolution.
        public static extern int width { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern int height { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Seconds before the screen dims; -1 never.
        public static extern int sleepTimeout { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
