using System;

namespace TarneGame
{
    // The end of a wave battle in numbers: the reward factor of the waves survived, the drop's
    // quality and level, and the item refill before a wave. No engine calls: the draws come in.
    public static class WaveRewards
    {
        // The drop kinds a battle can give, by a draw of 0-7.
        public static readonly int[] DropKinds = { 1, 2, 3, 4, 5, 6, 7, 9 };

        // f for first wave number F and the wave number W reached: 0 while no wave was cleared,
        // else trunc((L - F)(F + L - 1) x 100 / 72) / 100 with L = F + W - 1.
        public static float Factor(int firstWave, int waveNumber)
        {
            if (waveNumber == 1)
                return 0f;
            int last = firstWave + waveNumber - 1;
            long product = (long)(last - firstWave) * (firstWave + last - 1) * 100;
            return (float)(Math.Truncate(product / 72.0) / 100.0);
        }

        // An amount of a reward table's entry, truncated towards zero; the product is rounded to
        // single precision first, so that 1.52 x 400 is 608 on every runtime.
        public static int Amount(float factor, int entry)
        {
            return (int)(float)(factor * entry);
        }

        // Quality 5, 3 or 2 from a draw r in [0, 100), or 1: no drop. Quality 4 shares quality 5's
        // threshold and so never comes.
        public static int DropQuality(float r, float factor)
        {
            if (r < 0.5f * factor)
                return 5;
            if (r < factor)
                return 3;
            if (r < 3f * factor)
                return 2;
            return 1;
        }

        // The levels below the character's a drop comes at, from a draw s of 0-99; never down to 0.
        public static int LevelReduction(int s, int characterLevel)
        {
            int d = s < 10 ? 0 : s < 25 ? 1 : s < 55 ? 2 : 3;
            if (d >= characterLevel)
                d = characterLevel - 1;
            return Math.Max(d, 0);
        }

        // Whether the stock is refilled before wave index w: not before the table's first wave.
        public static bool RefillsBefore(int w, int firstWaveNumber)
        {
            return w != firstWaveNumber - 1;
        }

        // What a kind's stock grows by before a later wave: 20 % of its count, rounded up.
        public static short RefillAmount(int count)
        {
            return unchecked((short)(int)Math.Ceiling(0.2 * count));
        }
    }
}
