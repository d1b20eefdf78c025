namespace TarneGame
{
    // The damage factors of the three elements by element level 0-6.
    public static class ElementFactorTables
    {
        public static readonly float[] FactorsA = { 1f, 1.1f, 1.2f, 1.35f, 1.5f, 1.7f, 2f };
        public static readonly float[] FactorsB = { 1f, 1.08f, 1.16f, 1.28f, 1.4f, 1.55f, 1.75f };
        public static readonly float[] FactorsC = { 1f, 1.12f, 1.25f, 1.4f, 1.6f, 1.8f, 2.1f };

        public const int kLevels = 7;

        public static bool InRange(int level)
        {
            return level >= 0 && level < kLevels;
        }
    }
}
