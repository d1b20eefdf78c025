// Internal calls of AnimationClip whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AnimationClip : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_CreateAnimationClip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_length();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_startTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_stopTime();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_frameRate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetCurve();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_EnsureQuaternionContinuity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ClearCurves();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AddEvent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localBounds();
    }
}
