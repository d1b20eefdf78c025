using System;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The marker's waits and its stop, on a clock the test moves.
    public static class SpinSequencerTests
    {
        sealed class Clock
        {
            public DateTime now = new DateTime(2026, 1, 1, 12, 0, 0);
            public void Pass(int ms) { now = now.AddMilliseconds(ms); }
        }

        static LotterySpinSequencer Make(int positions, Clock clock)
        {
            var s = new LotterySpinSequencer(positions);
            s.Now = () => clock.now;
            return s;
        }

        // Moves the clock just past the current wait and takes one step.
        static int StepOnce(LotterySpinSequencer s, Clock clock)
        {
            clock.Pass(s.StepDelay + 1);
            return s.CurrentPosition();
        }

        public static void WaitsRampUpAndDownOnTwelvePositions()
        {
            var clock = new Clock();
            LotterySpinSequencer s = Make(12, clock);
            Assert.Equal(18, s.GetRampSteps(), "S");
            s.Start(0, 5);
            StepOnce(s, clock);
            Assert.Equal(306, s.StepDelay, "after the first step");
            int step = s.Step;
            clock.Pass(s.StepDelay);
            s.CurrentPosition();
            Assert.Equal(step, s.Step, "no step at exactly the wait");
            while (s.Step < 17)
                StepOnce(s, clock);
            Assert.Equal(18, s.StepDelay, "after the 17th step");
            StepOnce(s, clock);
            Assert.Equal(20, s.StepDelay, "full speed from the 18th");
            while (s.EndStep - s.Step > 17)
                StepOnce(s, clock);
            Assert.Equal(18, s.StepDelay, "17 steps left");
            while (s.EndStep - s.Step > 1)
                StepOnce(s, clock);
            Assert.Equal(306, s.StepDelay, "one step left");
        }

        public static void ASpinFromElevenStopsOnItsPosition()
        {
            var clock = new Clock();
            LotterySpinSequencer s = Make(12, clock);
            Assert.Equal(11, s.Start(11, 4), "starts on 11");
            Assert.Equal(124, s.EndStep, "4 + 10 laps");
            int steps = 0;
            while (s.IsRunning)
            {
                StepOnce(s, clock);
                ++steps;
            }
            Assert.Equal(113, steps, "113 steps");
            Assert.Equal(4, s.CurrentPosition(), "on 4");
            clock.Pass(1000);
            Assert.Equal(4, s.CurrentPosition(), "and stays");

            LotterySpinSequencer stopped = Make(12, clock);
            stopped.Start(11, 7);
            StepOnce(stopped, clock);
            stopped.RequestStop();
            Assert.Equal(7, stopped.CurrentPosition(), "a stop shows the winner on the next call");
            Assert.True(!stopped.IsRunning, "and ends the run");
        }

        public static void OnePositionTakesTenSteps()
        {
            var clock = new Clock();
            LotterySpinSequencer s = Make(0, clock);
            s.Start(3);
            Assert.Equal(0, s.CurrentPosition(), "no time passed: no step");
            Assert.Equal(0, s.Step, "the first waits for time to pass");
            clock.Pass(1);
            s.CurrentPosition();
            Assert.Equal(1, s.Step, "then steps at once");
            int calls = 1;
            while (s.IsRunning)
            {
                clock.Pass(21);
                Assert.Equal(0, s.CurrentPosition(), "always position 0");
                ++calls;
            }
            Assert.Equal(10, calls, "ten steps");
        }
    }
}
