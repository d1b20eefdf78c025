// Internal calls of PlayerPrefs whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class PlayerPrefs
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void TrySetInt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void TrySetFloat();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void TrySetSetString();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetInt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetFloat();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetString();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void HasKey();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DeleteKey();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void DeleteAll();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Save();
    }
}
