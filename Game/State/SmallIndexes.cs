namespace TarneGame
{
    // Small numbers the enemy code shares: 2 and 3 set combat defaults, 4 two enemy routines use.
    public static class SmallIndexes
    {
        public const int one = 1;
        public const int two = 2;
        public const int three = 3;
        public const int four = 4;
    }
}
