namespace TarneGame
{
    // The lobby prefabs' fixed child names and the screens' literal texts.
    public static class LobbyLayout
    {
        public const string HeaderArrow = "Arrow";
        // The child whose scale gives a row's width and height.
        public const string SizingChild = "Size";
        public const string QuestRowName = "Quest";
        public const string CommentSectionName = "Comment";
        // A section's sliced background: its y scale is the section's height.
        public const string SectionBackground = "Background";
        public const string CommentText = "Text";
        public const string LeftAnchor = "Left";
        public const string RightAnchor = "Right";
        public const string RewardSprite = "reward_mithril";
        // Replaced by the reward in the ranking reward's text, by the room's name in the joined line
        // and by the time the list came in the refreshed line.
        public const string RewardPlaceholder = "{0}";
        public const string RoomPlaceholder = "{room}";
        public const string TimePlaceholder = "{time}";
        public const string StatusTimeFormat = "HH:mm:ss";
        // Between a room's member count and its suffix, in its row and after its details ("3 players";
        // a slash there read as a count out of nothing).
        public const string MemberSeparator = " ";
        public const string WinRateNone = "-";
        public const string WinRateSuffix = "%";
    }
}
