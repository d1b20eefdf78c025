namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class UserStateHUD
    {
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
    }
}
