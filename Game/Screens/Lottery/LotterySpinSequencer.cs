using System;

namespace TarneGame
{
    // The marker's run around the ring: a speed-up and a slow-down of one and a half laps each, full
    // speed between, stopping on the winning position after ten extra laps. One step per frame at most.
    public class LotterySpinSequencer
    {
        public static readonly int ExtraLaps;
        const int kFullSpeedDelay = 20;

        bool running;
        int step;
        int startStep;
        int endStep;
        readonly int positionCount;
        int stepDelay;
        DateTime lastStepTime;

        // The clock the steps are timed by: the lottery clock when made.
        public Func<DateTime> Now = LotteryClock.Now;

        static LotterySpinSequencer()
        {
            ExtraLaps = 10;
        }

        public LotterySpinSequencer(int positions)
        {
            positionCount = Math.Max(1, positions);
        }

        public int Step { get { return step; } }
        public int EndStep { get { return endStep; } }
        public int StepDelay { get { return stepDelay; } }
        public bool IsRunning { get { return running; } }

        public int GetRampSteps()
        {
            return positionCount * 3 / 2;
        }

        public int Start(int from, int to)
        {
            running = true;
            step = startStep = Clamp(from);
            endStep = Clamp(to) + ExtraLaps * positionCount;
            lastStepTime = Now();
            return step;
        }

        public int Start(int to)
        {
            return Start(0, to);
        }

        int Clamp(int position)
        {
            return Math.Max(0, Math.Min(position, positionCount - 1));
        }

        public void RequestStop()
        {
            running = false;
            step = endStep;
        }

        public int CurrentPosition()
        {
            DateTime now = Now();
            if (running && (now - lastStepTime).TotalMilliseconds > stepDelay)
            {
                lastStepTime = now;
                ++step;
                int s = GetRampSteps();
                int done = step - startStep;
                int left = endStep - step;
                if (done < s)
                    stepDelay = (s - done) * s;
                else if (left < s)
                    stepDelay = (s - left) * s;
                else
                    stepDelay = kFullSpeedDelay;
                running = step != endStep;
            }
            return step % positionCount;
        }
    }
}
