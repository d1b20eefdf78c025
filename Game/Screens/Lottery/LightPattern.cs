using System;

namespace TarneGame
{
    // A row of lights run by a pattern; every pattern starts with the whole row off.
    public class LightPattern
    {
        protected readonly LotterySlotHighlight[] lights;

        public LightPattern(LotterySlotHighlight[] lights)
        {
            this.lights = lights ?? new LotterySlotHighlight[0];
            foreach (LotterySlotHighlight light in this.lights)
                light.Hide();
        }

        public void Step()
        {
            Tick();
        }

        protected virtual void Tick()
        {
        }
    }

    public class LightsOffPattern : LightPattern
    {
        public LightsOffPattern(LotterySlotHighlight[] lights) : base(lights)
        {
        }
    }

    // A pattern that steps every more than interval milliseconds, the first step at the first tick.
    public abstract class TimedLightPattern : LightPattern
    {
        readonly double mInterval;
        DateTime lastStepTime = DateTime.MinValue;

        protected TimedLightPattern(LotterySlotHighlight[] lights, double intervalMs) : base(lights)
        {
            mInterval = intervalMs;
        }

        protected override void Tick()
        {
            DateTime now = LotteryClock.Now();
            if ((now - lastStepTime).TotalMilliseconds <= mInterval)
                return;
            lastStepTime = now;
            Advance();
        }

        protected abstract void Advance();
    }

    // Mode 1: the odd and the even lights take turns every half second.
    public class AlternatingLightsPattern : TimedLightPattern
    {
        bool oddPhase = true;

        public AlternatingLightsPattern(LotterySlotHighlight[] lights) : base(lights, 500.0)
        {
        }

        protected override void Advance()
        {
            foreach (LotterySlotHighlight light in lights)
                light.Hide();
            for (int i = oddPhase ? 1 : 0; i < lights.Length; i += 2)
                lights[i].Show();
            oddPhase = !oddPhase;
        }
    }

    // Mode 2: the lights come on one by one along the row, then go off one by one in the same order.
    public class ChasingLightsPattern : TimedLightPattern
    {
        int index;
        bool clearing;

        public ChasingLightsPattern(LotterySlotHighlight[] lights, float stepIntervalMs) : base(lights, stepIntervalMs)
        {
        }

        protected override void Advance()
        {
            if (lights.Length == 0)
                return;
            if (clearing)
                lights[index].Hide();
            else
                lights[index].Show();
            if (++index >= lights.Length)
            {
                index = 0;
                clearing = !clearing;
            }
        }
    }
}
