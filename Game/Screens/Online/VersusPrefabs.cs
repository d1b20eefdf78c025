namespace TarneGame
{
    // Where the versus screens' prefabs are: "folder/variant/name" of ResourceLoader.LoadLocalized.
    public static class VersusPrefabs
    {
        public const string Folder = "Ui/Hud";
        public const string ResultDialog = "VersusResultDialog";
        public const string Countdown = "CountdownOverlay";
    }
}
