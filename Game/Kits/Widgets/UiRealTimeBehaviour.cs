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
        float mDelta;
        float mRealTime;
        int mFrame = -1;

        // Seconds since the last update, in whole milliseconds.
        public float realTimeDelta { get { return mDelta; } }

        // The sum of the deltas since the behaviour was first enabled.
        public float realTime { get { return mRealTime; } }

        protected virtual void OnEnable()
        {
            mCounted = Time.realtimeSinceStartup;
            mDelta = 0f;
            mFrame = Time.frameCount;
        }

        // Once a frame; later calls in the same frame return the same delta.
        protected float UpdateRealTimeDelta()
        {
            int frame = Time.frameCount;
            if (frame == mFrame)
                return mDelta;
            mFrame = frame;
            double now = Time.realtimeSinceStartup;
            mDelta = CountMilliseconds(now, ref mCounted);
            mRealTime += mDelta;
            return mDelta;
        }

        // The whole milliseconds between counted and now, advancing counted by them; past a second
        // the rest is dropped.
        public static float CountMilliseconds(double now, ref double counted)
        {
            double elapsed = now - counted;
            if (elapsed <= 0)
                return 0f;
            if (elapsed > 1.0)
            {
                counted = now;
                return 1f;
            }
            // The clock is read as a float: the bias of a twentieth of a millisecond keeps a step of n ms
            // from counting as n - 1 for its rounding; the next frame gets it back.
            int ms = (int)System.Math.Floor(elapsed * 1000.0 + 0.05);
            counted += ms / 1000.0;
            return ms / 1000f;
        }
    }
}
