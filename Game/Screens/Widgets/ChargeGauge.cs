namespace TarneGame
{
    // A value from 0 to 1 that a control fills while held; once released it decays by a fifth of
    // itself at each Decay.
    public class ChargeGauge
    {
        public bool releasing;
        public float value;

        public void SetValue(float x)
        {
            releasing = false;
            value = x < 0f ? 0f : x > 1f ? 1f : x;
        }

        // Whether the gauge was full when released.
        public bool Release()
        {
            releasing = true;
            return value == 1f;
        }

        public float Decay()
        {
            if (releasing)
            {
                float next = value - value / 5f;
                value = next > 0f ? next : 0f;
            }
            return value;
        }

        public bool IsFull()
        {
            return value == 1f;
        }
    }
}
