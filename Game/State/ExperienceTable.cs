namespace TarneGame
{
    // Entry i is the experience at which level i ends: 0, 450, 1650, 3900 ... 493500 at 20. All zeros
    // until Build runs at start-up.
    public static class ExperienceTable
    {
        public static readonly int[] entries = new int[GameLimits.maxLevel + 1];

        public static void Build()
        {
            entries[0] = 0;
            for (int i = 1; i <= GameLimits.maxLevel; ++i)
                entries[i] = entries[i - 1] + 150 * ((i + 1) * (i + 1) - 1);
        }
    }
}
