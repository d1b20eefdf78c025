using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The level's play clock: shown seconds, the limit clamp, pausing.
    [PureManaged]
    public static class PlayClockRulesTests
    {
        public static void AFreshClockAndAFinishedOne()
        {
            var clock = new PlayClock();
            Assert.Equal("0 False 1500", clock.GetShownSeconds() + " " + clock.IsFinished() + " " + clock.limit, "fresh");
            clock.Finish();
            Assert.Equal("1501 True False", clock.GetShownSeconds() + " " + clock.IsFinished() + " " + clock.running, "finished: limit + 1 shown");
        }

        public static void ShownSecondsRoundUpFromAHalf()
        {
            var clock = new PlayClock();
            float[] elapsed = { 0.49f, 0.5f, 1.0f, 59.99f };
            int[] shown = { 0, 1, 2, 60 };
            for (int i = 0; i < elapsed.Length; ++i)
            {
                clock.SetElapsed(elapsed[i]);
                Assert.Equal(shown[i], clock.GetShownSeconds(), elapsed[i] + " s");
            }
        }

        public static void UpdateCountsOnlyWhileRunningButAlwaysClamps()
        {
            var clock = new PlayClock();
            clock.SetLimit(10);
            clock.Update(1f);
            Assert.Exactly(0f, clock.GetElapsed(), "not started: nothing counted");
            clock.Start();
            clock.Update(0.25f);
            clock.Pause();
            clock.Update(1f);
            Assert.Exactly(0.25f, clock.GetElapsed(), "paused after a quarter second");
            clock.SetElapsed(12f);
            clock.Update(1f);
            Assert.Exactly(10f, clock.GetElapsed(), "a value written above the limit is clamped even while paused");
            clock.Resume();
            clock.Update(3f);
            Assert.True(clock.IsFinished() && clock.running && clock.GetElapsed() == 10f, "held at the limit and still running");
            clock.finishedFlag = true;
            clock.Start();
            Assert.True(clock.GetElapsed() == 0f && !clock.finishedFlag && !clock.IsFinished(), "Start clears the count and the flag");
        }

        public static void ALimitOfZeroFinishesOnTheFirstUpdate()
        {
            var clock = new PlayClock();
            clock.SetLimit(0);
            clock.Start();
            clock.Update(0.016f);
            Assert.True(clock.GetElapsed() == 0f && clock.IsFinished(), "clamped to 0 and finished");
            clock.Nudge();
            clock.Clear();
            Assert.True(clock.running && clock.GetElapsed() == 0f, "Clear keeps it running");
        }
    }
}
