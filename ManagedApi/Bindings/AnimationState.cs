// Internal calls of AnimationState whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AnimationState : NativeObjectReference
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_weight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_time();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_time();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_normalizedTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_speed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_speed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_length();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_layer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_clip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AddMixingTransform();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_name();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_blendMode();
    }
}
