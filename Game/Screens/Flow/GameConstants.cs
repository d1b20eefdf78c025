using TarneEngine;

namespace TarneGame
{
    // The game's shared read-only values: the reference screen size, the web links, the colour
    // tables and the sprite-name tables. Users keep their indexes in range (PlayerColours 0-7,
    // SideColours 0-1).
    public static class GameConstants
    {
        public static readonly float ReferenceScreenWidth = 960f;
        public static readonly float ReferenceScreenHeight = 640f;

        // Web addresses are settings (each empty until the operator sets it), read at each use.
        public static string WebLink1 { get { return GameSettings.Get(GameLiterals.OffSettings.WebLink1, ""); } }
        public static string WebLink2 { get { return GameSettings.Get(GameLiterals.OffSettings.WebLink2, ""); } }
        public static string WebLink3 { get { return GameSettings.Get(GameLiterals.OffSettings.WebLink3, ""); } }
        public static string WebLink4 { get { return GameSettings.Get(GameLiterals.OffSettings.WebLink4, ""); } }
        public static string ExternalLink { get { return GameSettings.Get(GameLiterals.Settings.ExternalUrl, ""); } }
        // The same page as WebLink2.
        public static string WebLink5 { get { return WebLink2; } }

        public static readonly int[] DailyRewardAmounts = GameLiterals.Rewards.Daily;

        // Grey, green, yellow, orange, red: a quest's level against the player's.
        public static readonly Color[] LevelDifferenceColours = {
            new Color(191 / 255f, 191 / 255f, 191 / 255f),
            new Color(146 / 255f, 208 / 255f, 80 / 255f),
            new Color(1f, 1f, 0f),
            new Color(226 / 255f, 107 / 255f, 10 / 255f),
            new Color(1f, 0f, 0f),
        };

        public static readonly Color[] PlayerColours = {
            new Color(1f, 0.2f, 0f, 1f), new Color(1f, 0.6f, 0f, 1f), new Color(1f, 1f, 0f, 1f), new Color(0.2f, 1f, 0f, 1f),
            new Color(0f, 1f, 1f, 1f), new Color(0f, 0.6f, 1f, 1f), new Color(0f, 0.2f, 1f, 1f), new Color(0.6f, 0f, 1f, 1f),
        };

        public static readonly Color[] SideColours = { new Color(1f, 0f, 135 / 255f, 1f), new Color(0f, 179 / 255f, 1f, 1f) };

        public static readonly string[] QuestTypeIconNames = GameLiterals.Sprites.QuestTypeIcons;
        public static readonly string[] QuestStateIconNames = GameLiterals.Sprites.QuestStateIcons;
        public static readonly byte QuestStateIndexA = 0;
        public static readonly byte QuestStateIndexB = 1;
        public static readonly byte QuestStateIndexC = 2;
        public static readonly string[] PlayerSlotIconNames = GameLiterals.Sprites.PlayerSlotIcons;
    }
}
