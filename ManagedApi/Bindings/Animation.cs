// Internal calls of Animation whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Animation : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_clip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_clip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_playAutomatically();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_playAutomatically();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_wrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Stop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_StopByName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_RewindByName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Rewind();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Sample();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isPlaying();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void IsPlaying();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Play();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CrossFade();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Blend();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CrossFadeQueued();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void PlayQueued();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AddClip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RemoveClip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetClipCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RemoveClip2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void PlayDefaultAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SyncLayer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetState();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetStateAtIndex();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetStateCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_animatePhysics();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_animatePhysics();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_animateOnlyIfVisible();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_animateOnlyIfVisible();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_cullingType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_cullingType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localBounds();
    }
}
