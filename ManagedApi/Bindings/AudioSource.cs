// A sound in the scene: its clip, playback control and the settings scripts change while it plays.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public sealed class AudioSource : Behaviour
    {
        // The temporary object of PlayClipAtPoint.
        private const string kOneShotObjectName = "One shot audio";

        public extern float volume
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float pitch
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern AudioClip clip
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool loop { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool playOnAwake { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool mute { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float maxDistance { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int rolloffMode { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // delay: in samples at 44100 Hz from the next audio update.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Play(ulong delay);

        public void Play()
        {
            Play(0);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Stop();

        public void Pause()
        {
            INTERNAL_CALL_Pause(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Pause(AudioSource self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void PlayOneShot(AudioClip clip, float volumeScale);

        public void PlayOneShot(AudioClip clip)
        {
            PlayOneShot(clip, 1.0f);
        }

        public static void PlayClipAtPoint(AudioClip clip, Vector3 position)
        {
            PlayClipAtPoint(clip, position, 1.0f);
        }

        // A temporary object plays the clip once and goes when the clip's length has passed in
        // game time.
        public static void PlayClipAtPoint(AudioClip clip, Vector3 position, float volume)
        {
            GameObject go = new GameObject(kOneShotObjectName);
            go.transform.position = position;
            AudioSource source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.clip = clip;
            source.volume = volume;
            source.Play();
            Object.Destroy(go, clip.length * Time.timeScale);
        }
    }
}
