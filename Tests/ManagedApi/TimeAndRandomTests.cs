using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The frame clock as the host's frames drive it.
    public static class TimeTests
    {
        public static void FramesAdvanceTheClockAndTheFrameCount()
        {
            EngineHost.StepFrame(0.05f);
            int frames = Time.frameCount;
            float time = Time.time;
            float realtime = Time.realtimeSinceStartup;
            EngineHost.StepFrame(0.05f);
            Assert.Equal(frames + 1, Time.frameCount, "frame count");
            Assert.Near(0.05f, Time.deltaTime, 1e-4f, "delta time");
            Assert.Near(time + 0.05f, Time.time, 1e-4f, "time");
            Assert.Near(realtime + 0.05f, Time.realtimeSinceStartup, 1e-4f, "real time follows the platform clock");
            Assert.True(Time.timeSinceLevelLoad >= 0.0f, "time since level load");
        }

        public static void ClockNowIsTheLocalTime()
        {
            DateTime before = DateTime.Now;
            DateTime now = Clock.now;
            DateTime after = DateTime.Now;
            Assert.True(before <= now && now <= after, "between two readings of the local time");
            Assert.Equal(DateTimeKind.Local, now.Kind, "local");
        }

        public static void TimeScaleZeroPausesSilentlyAndOneHundredIsRefused()
        {
            var log = EngineHost.CaptureLog(() => Time.timeScale = 0.0f);
            Assert.Equal(0, log.Count, "no message for 0");
            Assert.Exactly(0.0f, Time.timeScale, "paused");
            float time = Time.time;
            EngineHost.StepFrame(0.05f);
            Assert.Near(time, Time.time, 1e-3f, "scaled time stands (apart from the minimum step)");

            Time.timeScale = 1.0f;
            log = EngineHost.CaptureLog(() => Time.timeScale = 100.0f);
            Assert.Equal(1, log.Count, "one message for 100");
            Assert.Equal(LogType.Error, log[0].Key, "as an error");
            Assert.Equal("Time.timeScale is out of range. Needs to be between 0.01 and 100.", log[0].Value, "message");
            Assert.Exactly(1.0f, Time.timeScale, "old scale kept");
        }
    }

    // The scripts' generator from a known seed: seed 1 gives the state words 1, 0x6C078966,
    // 0x714ACB3F, 0xDBFFE6DC, whose first xorshift outputs are 0xDBFFF5AA, 0x8BE31B0A, 0xACD72A7A.
    public static class RandomTests
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SeedRandom(uint seed);

        private static float Unit(uint output)
        {
            return (output & 0x7FFFFF) / 8388608.0f;
        }

        public static void SeededSequenceIsTheXorshiftOfTheSeedWords()
        {
            SeedRandom(1);
            Assert.Exactly(Unit(0xDBFFF5AA), Random.value, "first value");
            Assert.Exactly(Unit(0x8BE31B0A), Random.value, "second value");
            // Range(0, 1) is 1 - u: the largest draw is closest to 0, a draw of 0 would give 1.
            Assert.Exactly(1.0f - Unit(0xACD72A7A), Random.Range(0.0f, 1.0f), "float range");
        }

        public static void IntegerRangesCountUpDownOrNotAtAll()
        {
            var cases = new[]
            {
                // min, max, the first three results from seed 1
                new[] { 10, 20, 14, 18, 16 },
                new[] { -5, 7, 5, 5, -3 },
                new[] { 3, 0, 2, 2, 1 },
                new[] { 0, 1, 0, 0, 0 },
                // the full span: the difference does not fit a signed word
                new[] { int.MinValue, int.MaxValue, 1543501226, 199432970, 752298618 },
            };
            foreach (int[] c in cases)
            {
                SeedRandom(1);
                for (int i = 0; i < 3; ++i)
                    Assert.Equal(c[2 + i], Random.Range(c[0], c[1]), "Range(" + c[0] + ", " + c[1] + ") draw " + i);
            }

            SeedRandom(1);
            Assert.Equal(5, Random.Range(5, 5), "equal bounds");
            Assert.Exactly(Unit(0xDBFFF5AA), Random.value, "equal bounds take no step");
        }

        public static void RotationsAreUnitWithNonNegativeW()
        {
            SeedRandom(7);
            for (int i = 0; i < 500; ++i)
            {
                Quaternion q = Random.rotation;
                Assert.True(q.w >= 0.0f, "w of draw " + i);
                Assert.Near(1.0f, q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1e-5f, "squared length of draw " + i);
            }
        }
    }
}
