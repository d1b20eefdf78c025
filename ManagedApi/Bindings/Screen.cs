// Internal calls of Screen whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Screen
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_showCursor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_showCursor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_lockCursor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_lockCursor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_width();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_height();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_sleepTimeout();
    }
}
