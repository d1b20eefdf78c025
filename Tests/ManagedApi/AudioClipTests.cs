using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    static partial class AudioFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float[] ReaderArray(int elements);
    }
}

namespace TarneEngine.Tests
{
    public static class AudioClipTests
    {
        public static void CreateFillsTheClipFromTheReaderOnDemand()
        {
            int calls = 0;
            int largest = 0;
            int next = 0;
            AudioClip clip = AudioClip.Create("Ramp", 10000, 1, 22050, false, false, data => {
                calls++;
                largest = Math.Max(largest, data.Length);
                for (int i = 0; i < data.Length; i++)
                    data[i] = (next++ % 100) / 128f;
            });
            Assert.True(calls > 1, "the reader fills the clip in more than one call");
            Assert.True(largest <= 4096, "no call asks for more than the reader array holds");
            Assert.Equal(10000, clip.samples, "samples");
            Assert.Equal(1, clip.channels, "channels");
            Assert.Equal(22050, clip.frequency, "frequency");
            Assert.Near(10000f / 22050f, clip.length, 0.001f, "length in seconds");
            Assert.True(clip.isReadyToPlay, "ready to play");
            float[] samples = new float[300];
            clip.GetData(samples, 9700);
            for (int i = 0; i < samples.Length; i++)
                Assert.Equal(((9700 + i) % 100) / 128f, samples[i], "sample " + i);
            Object.DestroyImmediate(clip);
        }

        public static void GetDataOfATwoChannelClipInterleavesItsChannels()
        {
            AudioClip clip = AudioClip.Create("Stereo", 500, 2, 44100, false, false, data => {
                for (int i = 0; i < data.Length; i += 2)
                {
                    data[i] = 0.25f;
                    data[i + 1] = -0.5f;
                }
            });
            float[] frames = new float[200];
            clip.GetData(frames, 400);
            for (int i = 0; i < frames.Length; i += 2)
            {
                Assert.Equal(0.25f, frames[i], "left " + i);
                Assert.Equal(-0.5f, frames[i + 1], "right " + i);
            }
            clip.SetData(new float[] { 1f, -1f }, 0);
            float[] first = new float[2];
            clip.GetData(first, 0);
            Assert.Equal(1f, first[0], "written left");
            Assert.Equal(-1f, first[1], "written right");
            Object.DestroyImmediate(clip);
        }

        public static void CreateWithoutCallbacksOrANameAndWithBadCounts()
        {
            AudioClip silent = AudioClip.Create("Silent", 64, 1, 8000, true, false);
            float[] samples = new float[64];
            samples[0] = 5f;
            silent.GetData(samples, 0);
            Assert.Equal(0f, samples[0], "without a reader the clip is silent");
            Object.DestroyImmediate(silent);

            bool thrown = false;
            try
            {
                AudioClip.Create(null, 64, 1, 8000, true, false);
            }
            catch (NullReferenceException)
            {
                thrown = true;
            }
            Assert.True(thrown, "a null name raises before anything is made");

            AudioClip none = AudioClip.Create("NoChannels", 64, 0, 8000, true, false);
            Assert.Equal(0, none.samples, "a refused clip has no sound");
            none.GetData(new float[8], 0); // no division by its channel count
            Object.DestroyImmediate(none);
        }

        public static void TheReaderArrayShowsTheLengthItIsAskedFor()
        {
            float[] full = AudioFixture.ReaderArray(4096);
            Assert.Equal(4096, full.Length, "all of it");
            float[] part = AudioFixture.ReaderArray(100);
            Assert.True(ReferenceEquals(full, part), "the one array, not a new one");
            Assert.Equal(100, part.Length, "the length is rewritten in place");
            Assert.True(AudioFixture.ReaderArray(4097) == null, "never longer than it was made");
            Assert.Equal(4096, AudioFixture.ReaderArray(4096).Length, "and back");
        }

        public static void AStreamedClipRefusesSampleAccess()
        {
            int reads = 0;
            AudioClip clip = AudioClip.Create("Streamed", 44100, 1, 44100, false, true, data => { reads++; });
            Assert.True(reads > 0, "the stream reads ahead when made");
            string log = EngineHost.CaptureConsole(() => clip.GetData(new float[16], 0));
            Assert.True(log.Contains("Cannot get data from streamed sample"), "streams have no sample access: " + log);
            Object.DestroyImmediate(clip);
        }
    }
}
