namespace TarneGame
{
    // A pull from 0 to 1 that, once released, shrinks by a fifth of itself at every read.
    public class LeverProgress
    {
        float mValue;
        bool mReleased;

        public void SetProgress(float value)
        {
            mReleased = false;
            mValue = value < 0f ? 0f : value > 1f ? 1f : value;
        }

        public float GetProgress()
        {
            if (mReleased)
                mValue = System.Math.Max(mValue - mValue / 5f, 0f);
            return mValue;
        }

        // Whether the pull was full.
        public bool Release()
        {
            mReleased = true;
            return mValue == 1f;
        }

        public bool IsFull()
        {
            return mValue == 1f;
        }
    }
}
