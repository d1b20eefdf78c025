namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class NetworkSession
    {
        public static int sessionId = -1;
        public static float timeSyncSetting;
        public static readonly FlagArray statistics = new FlagArray();

        public static void ResetBuffers()
        {
        }
    }
}
