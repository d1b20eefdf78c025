// Internal calls of iPhoneSettings whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class iPhoneSettings
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_screenOrientation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_name();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_model();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_systemVersion();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_generation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_locationServiceStatus();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void StartLocationServiceUpdates();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void StopLocationServiceUpdates();
    }
}
