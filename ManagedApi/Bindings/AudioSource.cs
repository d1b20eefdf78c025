// Internal calls of AudioSource whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AudioSource : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_volume();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_volume();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_pitch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_pitch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_clip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_clip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Play();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Stop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Pause();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isPlaying();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void PlayOneShot();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_loop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_playOnAwake();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_mute();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_maxDistance();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_rolloffMode();
    }
}
