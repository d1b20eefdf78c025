using TarneEngine;

namespace TarneKits.Widgets
{
    // Slides a label wider than its width leftwards on the real clock until its end shows, waits,
    // and starts again from where it was placed; a label that fits stays put. Under a clipped
    // panel that shows it through a window of that width.
    public class UiLabelScroll : UiRealTimeBehaviour
    {
        public UiLabel label;
        // Of the window, in the label's parent's units.
        public float width = 200f;
        // Units a second.
        public float speed = 40f;
        // Seconds at each end.
        public float pause = 1f;

        Vector3 mStart;
        bool mHasStart;
        float mOffset;
        float mWait;

        void Start()
        {
            if (label == null)
                label = GetComponent<UiLabel>();
            ResetPosition();
        }

        // Back to the start, the pause counted again: for a label given a new text.
        public void ResetPosition()
        {
            if (label == null)
                label = GetComponent<UiLabel>();
            if (label == null)
                return;
            Transform t = label.cachedTransform;
            if (!mHasStart)
            {
                mHasStart = true;
                mStart = t.localPosition;
            }
            t.localPosition = mStart;
            mOffset = 0f;
            mWait = pause;
        }

        void Update()
        {
            float delta = UpdateRealTimeDelta();
            if (label == null || !mHasStart)
                return;
            float overflow = label.localSize.x * Mathf.Abs(label.cachedTransform.localScale.x) - width;
            if (overflow <= 0f)
            {
                if (mOffset != 0f)
                    ResetPosition();
                return;
            }
            if (mWait > 0f)
            {
                mWait -= delta;
                return;
            }
            if (mOffset >= overflow)
            {
                ResetPosition();
                return;
            }
            mOffset = Mathf.Min(overflow, mOffset + speed * delta);
            if (mOffset >= overflow)
                mWait = pause;
            label.cachedTransform.localPosition = mStart - new Vector3(mOffset, 0f, 0f);
        }
    }
}
