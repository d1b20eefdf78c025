using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Timers over stepped frames of the host's game clock. Steps are powers of two so that the
    // clock's sums are exact.
    public static class CooldownTimerTests
    {
        const float kFrame = 0.25f;

        // The host's clock steps by its nominal frame right after a reset of the time scale; a few
        // frames first make every later step exact.
        static void Settle()
        {
            Frames(3);
        }

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.StepFrame(kFrame);
        }

        public static void ReadinessIsStrictlyPastTheDuration()
        {
            Settle();
            var timer = new CooldownTimer();
            timer.Start(1f, false);
            Assert.True(timer.IsRunning, "running");
            Frames(4);
            Assert.True(!timer.IsReady(), "an elapsed time equal to the duration is not ready");
            Assert.Exactly(1f, timer.GetProgress(), "progress in seconds");
            Frames(1);
            Assert.True(timer.IsReady(), "ready once past");
            Assert.True(timer.IsReady(), "asking does not consume it");
            Assert.Exactly(1f, timer.GetProgress(), "capped at the duration");
            Assert.Near(-0.25f, timer.GetRemaining(), 1e-4f, "remaining is not clamped");
            timer.Restart();
            Assert.True(!timer.IsReady(), "a restart waits again");
            timer.Stop();
            Assert.True(!timer.IsRunning, "stopped");
            Frames(5);
            Assert.True(timer.IsReady(), "Stop leaves the counting alone");
        }

        public static void EdgeDurations()
        {
            Settle();
            var zero = new CooldownTimer();
            zero.Start(0f, false);
            Assert.True(!zero.IsReady(), "duration 0 in the frame of its start");
            Frames(1);
            Assert.True(zero.IsReady(), "duration 0 a frame later");

            var negative = new CooldownTimer();
            negative.Start(-1f, false);
            Assert.True(negative.IsReady(), "a negative duration at once");

            var ready = new CooldownTimer();
            ready.Start(5f, true);
            Assert.True(ready.IsReady(), "started ready");
            Assert.Exactly(5f - (Time.time + 9999f), ready.GetRemaining(), "the start time -9999");
            ready.Restart();
            Assert.True(!ready.IsReady(), "after a restart it waits the duration");

            var idle = new CooldownTimer();
            Frames(2);
            Assert.True(!idle.IsReady() && !idle.IsRunning, "never started: never ready");
            Assert.Exactly(0f, idle.GetProgress(), "the default record's progress");
            idle.Restart();
            Frames(2);
            Assert.True(!idle.IsReady() && idle.IsRunning, "a restart does not make it count");
        }

        public static void PauseKeepsTheElapsedTime()
        {
            Settle();
            var timer = new CooldownTimer();
            timer.Start(2f, false);
            Frames(4);
            timer.Pause();
            Assert.True(!timer.IsReady() && timer.IsRunning, "paused: counting stops, running stays");
            Frames(12);
            Assert.Near(1f, timer.GetProgress(), 1e-4f, "the kept elapsed time");
            Assert.Near(-2f, timer.GetRemaining(), 1e-4f, "remaining keeps falling while paused");
            timer.Resume();
            Assert.Near(1f, timer.GetProgress(), 1e-4f, "the same elapsed time after the resume");
            Frames(4);
            Assert.True(!timer.IsReady(), "exactly the duration");
            Frames(1);
            Assert.True(timer.IsReady(), "then ready");

            timer.Pause();
            timer.Restart();
            Frames(12);
            Assert.True(!timer.IsReady(), "a restart while paused stays not ready");
            timer.Resume();
            Assert.Exactly(0f, timer.GetProgress(), "the resume counts from the restart's elapsed 0");
        }

        public static void NoTimerBecomesReadyAtTimeScaleZero()
        {
            var timer = new CooldownTimer();
            timer.Start(0.5f, false);
            Time.timeScale = 0f;
            try
            {
                Frames(20);
                Assert.True(!timer.IsReady(), "paused game, standing clock");
            }
            finally
            {
                Time.timeScale = 1f;
            }
            Frames(5);
            Assert.True(timer.IsReady(), "counts again with the clock");
        }
    }
}
