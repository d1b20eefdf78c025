namespace TarneGame
{
    // Declared ahead of the level map: whether the level being played is on the battle map. No
    // level is until the map is built.
    public static class MapProgressTracker
    {
        public static bool IsCurrentLevelMapLevel()
        {
            return false;
        }
    }
}
