namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class AchievementManager
    {
        // Achievements are not kept yet: progress goes nowhere.
        public static void AddProgress(int achievement, int amount, int subject)
        {
        }

        // Sends every achievement's progress: none is kept yet.
        public static void ReportAll()
        {
        }
    }
}
