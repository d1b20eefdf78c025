namespace TarneGame
{
    // Names of respawn points; the local hero's respawn choice uses one.
    public static class RespawnTexts
    {
        public const string checkpoint = "Respawn_Checkpoint";
        public const string areaStart = "Respawn_Start";
        public const string hub = "Respawn_Hub";
        public const string arena = "Respawn_Arena";
    }
}
