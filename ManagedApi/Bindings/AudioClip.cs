// Internal calls of AudioClip whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AudioClip : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_length();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_samples();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_channels();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_frequency();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isReadyToPlay();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetData();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetData();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Construct_Internal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Init_Internal();
    }
}
