using TarneEngine;

namespace TarneKits.Widgets
{
    // A behaviour that measures its own frame time on the real clock, so that it runs while the
    // game is paused by a time scale of 0. The delta is whole milliseconds with the remainder
    // carried into the next frame, at most a second (a stall counts as one), and it starts again
    // from zero when the behaviour is enabled, so a pause while disabled makes no jump.
    public abstract class UiRealTimeBehaviour : MonoBehaviour
    {
        // Seconds on the real clock up to which the deltas have been counted.
        double mCounted;
        // The frame of the last delta (or of the enable); the tweens' step keeps these too.
        internal int mFrame = -1;
        internal float mDelta;
        internal float mRealTime;

        // Seconds since the last update, in whole milliseconds.
        public float realTimeDelta { get { return mDelta; } }

        // The sum of the deltas since the behaviour was first enabled.
        public float realTime { get { return mRealTime; } }

        protected virtual void OnEnable()
        {
            UiRealTimeClock.Join();
            float now;
            mFrame = UiRealTimeClock.Read(out now);
            mCounted = now;
            mDelta = 0f;
        }

        protected virtual void OnDisable()
        {
            UiRealTimeClock.Leave();
        }

        // Once a frame; later calls in the same frame return the same delta: the whole
        // milliseconds since the last count, which advances by them; past a second the rest is
        // dropped.
        protected float UpdateRealTimeDelta()
        {
            float now;
            int frame = UiRealTimeClock.Read(out now);
            if (frame == mFrame)
                return mDelta;
            mFrame = frame;
            double elapsed = now - mCounted;
            if (elapsed <= 0)
            {
                mDelta = 0f;
            }
            else if (elapsed > 1.0)
            {
                mCounted += elapsed;
                mDelta = 1f;
            }
            else
            {
                // The clock is read as a float: the bias of a twentieth of a millisecond keeps a
                // step of n ms from counting as n - 1 for its rounding, and the next frame gets it
                // back. Positive, so the conversion's truncation is the floor.
                int ms = (int)(elapsed * 1000.0 + 0.05);
                mCounted += ms / 1000.0;
                mDelta = ms / 1000f;
            }
            mRealTime += mDelta;
            return mDelta;
        }
    }
}
