namespace TarneGame
{
    // Declared ahead of the heads-up display: what the quest log tells it, kept for the display.
    public static class UserStateHUD
    {
        public static float questFlashTime;
        public static bool questChanged;
        public static string lastProgress;

        public static void ShowQuestProgress(string name, int current, int required)
        {
            lastProgress = name + " " + current + "/" + required;
        }

        // Negative gives 0.
        public static void SetQuestFlashTime(float seconds)
        {
            questFlashTime = seconds < 0f ? 0f : seconds;
        }
    }
}
