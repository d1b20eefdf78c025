using System;

namespace TarneGame
{
    // Float constants of the weapons and the versus rules, with their few formulas.
    public static class TuningConstants
    {
        public static readonly float C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15;

        static TuningConstants()
        {
            C1 = 0.65f;
            C2 = 0.3f;
            C3 = 20.0f;
            C4 = 2.0f;
            C5 = 1.5f;
            C6 = 0.5f;
            C7 = 1.2f;
            C8 = 0.75f;
            C9 = 0.65f;
            C10 = 2.2f;
            C11 = 1.0f;
            C12 = 1.6f;
            C13 = 1.8f;
            C14 = 2.5f;
            C15 = 3.5f;
        }

        // What a wave sword's wave damage is divided by in versus play.
        public const float VersusDamageFactor = 2f;
        // What a thrown grenade's launch speed is multiplied by in versus play.
        public const float VersusThrowFactor = 1.5f;
        // The laser cannon's gauge drain per second in versus play.
        public const float VersusBeamDrain = 20f;

        public static float PowerScore(float x)
        {
            return (float)Math.Pow(x, C2) * 10f;
        }

        // What a value becomes in versus play: n^C1 / 2 + 300, its integer part.
        public static int VersusValue(int n)
        {
            return (int)((float)Math.Pow(n, C1) / 2f + 300f);
        }

        public static float Div12(float x) { return x / 12f; }
        public static float Div8(float x) { return x / 8f; }
        public static float Times6(float x) { return x * 6f; }
        public static float Times067(float x) { return x * 0.67f; }
    }
}
