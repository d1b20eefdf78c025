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

        public static string GetPortraitSpriteOfClass(int characterClass)
        {
            string[] portraits = GameLiterals.Portraits;
            return characterClass >= 1 && characterClass <= portraits.Length ? portraits[characterClass - 1] : "";
        }

        public static string GetPortraitSprite()
        {
            PlayerData data = GameApp.Instance.PlayerData;
            return GetPortraitSpriteOfClass(data != null ? data.record.Job : 0);
        }

        // Negative gives 0.
        public static void SetQuestFlashTime(float seconds)
        {
            questFlashTime = seconds < 0f ? 0f : seconds;
        }

        // The units' and the versus players' entries come with the heads-up display.
        public static void EnsureUnitEntry(string name)
        {
        }

        public static void RemoveUnitEntry(string name)
        {
        }

        public static void ShowHitDirection(Enemy attacker)
        {
        }

        public static void AddVersusUser(Player player)
        {
        }

        public static void RemoveVersusUser(string id)
        {
        }
    }
}
