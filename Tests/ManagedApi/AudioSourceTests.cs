using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    static partial class AudioFixture
    {
        // The manager's frame update: scheduled sources start, sources and listeners update.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Update();
        // The next frames of the offline mix (48 kHz stereo), interleaved.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float[] Pull(int frames);
        // One block through the behaviour's audio filter as the mixer thread runs it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float[] RunFilter(MonoBehaviour behaviour, float[] input, int channels);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int FilterCapacity();

        internal const int Rate = 48000;

        // A mono clip of a constant level.
        internal static AudioClip Level(float level, int frames)
        {
            return AudioClip.Create("Level", frames, 1, Rate, false, false, data => {
                for (int i = 0; i < data.Length; i++)
                    data[i] = level;
            });
        }

        internal static float Peak(float[] mix, int first, int count)
        {
            float peak = 0f;
            for (int i = first; i < first + count && i < mix.Length; i++)
                peak = Math.Max(peak, Math.Abs(mix[i]));
            return peak;
        }

        // The first stereo frame whose left sample is not silent; -1 for none.
        internal static int FirstSound(float[] mix)
        {
            for (int i = 0; i < mix.Length; i += 2)
                if (Math.Abs(mix[i]) > 1e-4f)
                    return i / 2;
            return -1;
        }
    }

    // Makes its own signal: a constant 0.25, and counts what it was handed.
    public class ConstantFilter : MonoBehaviour
    {
        public int lastLength;
        public int lastChannels;

        void OnAudioFilterRead(float[] data, int channels)
        {
            lastLength = data.Length;
            lastChannels = channels;
            for (int i = 0; i < data.Length; i++)
                data[i] = 0.25f;
        }
    }

    public class ThrowingFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] = 99f;
            throw new InvalidOperationException("filter failed");
        }
    }
}

namespace TarneEngine.Tests
{
    public static class AudioSourceTests
    {
        static AudioSource MakeSource(string name, AudioClip clip)
        {
            GameObject owner = new GameObject(name);
            AudioSource source = (AudioSource)owner.AddComponent(typeof(AudioSource));
            source.clip = clip;
            return source;
        }

        static List<KeyValuePair<LogType, string>> Warnings(List<KeyValuePair<LogType, string>> messages)
        {
            return messages.FindAll(m => m.Key == LogType.Warning);
        }

        public static void VolumeIsClampedAndPitchRefusesNonFiniteValues()
        {
            AudioSource source = MakeSource("Volume", null);
            source.volume = 2f;
            Assert.Equal(1f, source.volume, "2 stores 1");
            source.volume = -1f;
            Assert.Equal(0f, source.volume, "-1 stores 0");
            source.pitch = 1.25f;
            var cases = new[] {
                new KeyValuePair<float, string>(float.PositiveInfinity, "Attempt to set pitch to infinite value from script ignored!"),
                new KeyValuePair<float, string>(float.NegativeInfinity, "Attempt to set pitch to infinite value from script ignored!"),
                new KeyValuePair<float, string>(float.NaN, "Attempt to set pitch to NaN value from script ignored!"),
            };
            foreach (var c in cases)
            {
                var messages = EngineHost.CaptureLog(() => source.pitch = c.Key);
                Assert.Equal(1.25f, source.pitch, "kept after " + c.Key);
                Assert.Equal(1, Warnings(messages).Count, "one warning for " + c.Key);
                Assert.Equal(c.Value, Warnings(messages)[0].Value, "the warning for " + c.Key);
                Assert.Equal(source.GetInstanceID(), EngineHost.LastLogInstanceID(), "with the source's id");
            }
            Object.DestroyImmediate(source.gameObject);
        }

        public static void PlayWithADelayOf44100StartsOneSecondLaterAndWarns()
        {
            AudioSource source = MakeSource("Delayed", AudioFixture.Level(0.5f, AudioFixture.Rate * 3));
            AudioFixture.Pull(1000);
            var messages = EngineHost.CaptureLog(() => source.Play(44100));
            Assert.Equal(1, Warnings(messages).Count, "one warning");
            Assert.Equal("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                         Warnings(messages)[0].Value, "the deprecation warning");
            AudioFixture.Update();
            float[] mix = AudioFixture.Pull(AudioFixture.Rate + 2048);
            int start = AudioFixture.FirstSound(mix);
            Assert.True(Math.Abs(start - AudioFixture.Rate) <= 1, "one second after the update, not at once: " + start);
            source.Stop();

            messages = EngineHost.CaptureLog(() => source.Play());
            Assert.Equal(0, Warnings(messages).Count, "Play() warns of nothing");
            AudioFixture.Update();
            Assert.Equal(0, AudioFixture.FirstSound(AudioFixture.Pull(256)), "and starts at once");
            Assert.True(source.isPlaying, "playing");
            source.Pause();
            Assert.True(!source.isPlaying, "paused");
            Object.DestroyImmediate(source.gameObject);
            AudioFixture.Pull(1024);
        }

        public static void SettingTheSameClipKeepsPlayingAnotherOrNullStops()
        {
            AudioClip clip = AudioFixture.Level(0.5f, AudioFixture.Rate);
            AudioSource source = MakeSource("Clips", clip);
            source.Play();
            AudioFixture.Update();
            source.clip = clip;
            Assert.True(source.isPlaying, "the same clip does not stop it");
            Assert.True(ReferenceEquals(clip, source.clip), "the clip reads back");
            source.clip = AudioFixture.Level(0.25f, AudioFixture.Rate);
            Assert.True(!source.isPlaying, "another clip stops it");
            source.Play();
            AudioFixture.Update();
            source.clip = null;
            Assert.True(!source.isPlaying, "null stops it");
            Assert.True(source.clip == null, "and reads back null");
            Object.DestroyImmediate(source.gameObject);
            AudioFixture.Pull(1024);
        }

        public static void OneShotsPlayAtTheSourcesVolumeAndANullClipDoesNothing()
        {
            AudioSource source = MakeSource("OneShot", null);
            source.volume = 0.5f;
            source.PlayOneShot(null);
            Assert.Equal(0f, AudioFixture.Peak(AudioFixture.Pull(512), 0, 1024), "nothing for a null clip");
            source.PlayOneShot(AudioFixture.Level(0.5f, AudioFixture.Rate));
            float[] mix = AudioFixture.Pull(512);
            Assert.Near(0.25f, mix[200], 0.001f, "volume 0.5 x scale 1.0 x level 0.5, at once");
            Object.DestroyImmediate(source.gameObject);
            AudioFixture.Pull(1024);
        }

        public static void ListenerVolumeScalesTheGameMix()
        {
            AudioSource source = MakeSource("Mix", AudioFixture.Level(0.5f, AudioFixture.Rate));
            AudioListener.volume = 0.5f;
            source.Play();
            AudioFixture.Update();
            float[] mix = AudioFixture.Pull(512);
            Assert.Near(0.25f, mix[200], 0.001f, "half of 0.5");
            AudioListener.volume = 1f;
            Object.DestroyImmediate(source.gameObject);
            AudioFixture.Pull(1024);
        }

        public static void PlayClipAtPointLeavesAPlayingObjectAtThePoint()
        {
            AudioClip clip = AudioFixture.Level(0.5f, AudioFixture.Rate / 2);
            AudioSource.PlayClipAtPoint(clip, new Vector3(1, 2, 3), 0.5f);
            GameObject temporary = GameObject.Find("One shot audio");
            Assert.True(temporary != null, "the temporary object");
            Assert.Near(new Vector3(1, 2, 3), temporary.transform.position, 1e-5f, "at the point");
            AudioSource source = (AudioSource)temporary.GetComponent(typeof(AudioSource));
            Assert.Equal(0.5f, source.volume, "at the volume");
            Assert.True(ReferenceEquals(clip, source.clip), "with the clip");
            Assert.True(source.isPlaying, "playing");
            Object.DestroyImmediate(temporary);
            AudioFixture.Pull(1024);
        }

    }

    public static class AudioCustomFilterTests
    {
        public static void AClipLessSourcePlaysItsScriptFilter()
        {
            GameObject owner = new GameObject("Filtered");
            ConstantFilter filter = (ConstantFilter)owner.AddComponent(typeof(ConstantFilter));
            AudioSource source = (AudioSource)owner.AddComponent(typeof(AudioSource));
            source.Play();
            AudioFixture.Update();
            float[] mix = AudioFixture.Pull(1024);
            Assert.Near(0.25f, mix[100], 0.001f, "the filter's signal");
            Assert.Equal(2, filter.lastChannels, "the output's channels");
            Assert.True(filter.lastLength > 0 && filter.lastLength % 2 == 0, "frames x channels: " + filter.lastLength);

            // The kit may hold a block it pulled ahead: the second block shows the change.
            filter.enabled = false;
            AudioFixture.Pull(1024);
            Assert.Equal(0f, AudioFixture.Peak(AudioFixture.Pull(1024), 0, 2048), "a disabled filter is bypassed");
            filter.enabled = true;
            AudioFixture.Pull(1024);
            Assert.Near(0.25f, AudioFixture.Pull(1024)[100], 0.001f, "enabled again it runs");

            // Destroying the filter's behaviour stops the source that played it.
            Object.DestroyImmediate(filter);
            Assert.True(!source.isPlaying, "stopped with its signal");
            Assert.Equal(0f, AudioFixture.Peak(AudioFixture.Pull(1024), 0, 2048), "silent");
            Object.DestroyImmediate(owner);
        }

        public static void TheFilterArrayHoldsFramesTimesChannels()
        {
            GameObject owner = new GameObject("Length");
            ConstantFilter filter = (ConstantFilter)owner.AddComponent(typeof(ConstantFilter));
            float[] output = AudioFixture.RunFilter(filter, new float[300 * 2], 2);
            Assert.Equal(600, filter.lastLength, "300 stereo frames");
            Assert.Equal(0.25f, output[599], "the script's samples come back");
            Object.DestroyImmediate(owner);
        }

        // Faults mended: the output block is always written, with the input where the script's
        // samples are missing.
        public static void BlocksPassThroughWhenTheFilterCannotRun()
        {
            GameObject owner = new GameObject("PassThrough");
            ThrowingFilter throwing = (ThrowingFilter)owner.AddComponent(typeof(ThrowingFilter));
            ConstantFilter constant = (ConstantFilter)owner.AddComponent(typeof(ConstantFilter));
            float[] input = new float[64];
            for (int i = 0; i < input.Length; i++)
                input[i] = i / 64f;

            float[] output = null;
            var messages = EngineHost.CaptureLog(() => output = AudioFixture.RunFilter(throwing, input, 2));
            Assert.True(messages.Exists(m => m.Value.Contains("filter failed")), "the exception is logged");
            Assert.Equal(input[63], output[63], "an exception passes the input through");

            constant.enabled = false;
            output = AudioFixture.RunFilter(constant, input, 2);
            Assert.Equal(input[10], output[10], "a disabled owner passes the input through");
            constant.enabled = true;

            int capacity = AudioFixture.FilterCapacity();
            float[] large = new float[capacity + 2];
            large[capacity] = 0.75f;
            messages = EngineHost.CaptureLog(() => output = AudioFixture.RunFilter(constant, large, 2));
            Assert.Equal(0.75f, output[capacity], "a block larger than the array passes through");
            Assert.Equal(1, messages.FindAll(m => m.Key == LogType.Error).Count, "with one error");
            messages = EngineHost.CaptureLog(() => AudioFixture.RunFilter(constant, large, 2));
            Assert.Equal(0, messages.FindAll(m => m.Key == LogType.Error).Count, "and only one");
            Object.DestroyImmediate(owner);
        }

        public static void AFilterAddedToAListenersObjectLaterProcessesTheWholeMix()
        {
            GameObject ear = new GameObject("Ear");
            ear.AddComponent(typeof(AudioListener));
            AudioFixture.Pull(1024);
            Assert.Equal(0f, AudioFixture.Peak(AudioFixture.Pull(1024), 0, 2048), "nothing plays");
            ConstantFilter filter = (ConstantFilter)ear.AddComponent(typeof(ConstantFilter));
            AudioFixture.Pull(1024);
            Assert.Near(0.25f, AudioFixture.Pull(1024)[300], 0.001f, "the filter now makes the mix");
            Object.DestroyImmediate(filter);
            AudioFixture.Pull(1024);
            Assert.Equal(0f, AudioFixture.Peak(AudioFixture.Pull(1024), 0, 2048), "and goes with its behaviour");
            Object.DestroyImmediate(ear);
        }
    }
}

namespace GameScripts
{
    // Leaves every block as it is, for the benchmark of the crossing into a script filter.
    public class PassThroughFilter : TarneEngine.MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels) { }
    }
}
