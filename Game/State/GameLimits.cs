namespace TarneGame
{
    // The game's numeric limits and array lengths.
    public static class GameLimits
    {
        // The highest character level; the experience table has one entry more.
        public const short maxLevel = 20;
        public const int maxGold = 999999999;
        public const int maxPoints = 999999999;
        public const int maxBalance = 999999999;
        public const int areaCount = 4;
        public const int levelCount = 17;
        public const int recordByteCount = 3;
        public const int markerCount = 2;
        // Entries of the three unlock catalogues.
        public const int slotCountA = 11;
        public const int slotCountB = 11;
        public const int slotCountC = 11;
        // Entries per player in the player-status message; its writer reserves twice as many.
        public const int statusListLength = 4;
        // A blend time t becomes the blend factor t x 10.
        public const int viewBlendSpeed = 10;
        // What a ground probe reports when its ray hits nothing.
        public const int defaultGroundHeight = 0;
        // The background bundle loader's download priority: 0, 1, 2 or 4, set by an options screen.
        public static int downloadThreadPriority = 2;
        // Row r: the required states of the five capture points for team pattern r.
        public static readonly byte[,] teamPatterns = {
            { 1, 1, 1, 0, 0 },
            { 0, 1, 1, 1, 0 },
            { 0, 0, 1, 1, 1 },
            { 1, 0, 1, 0, 1 },
            { 1, 1, 0, 1, 1 },
        };
    }
}
