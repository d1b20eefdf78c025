namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class CloudSaveManager
    {
        // The save check has run: the profile may be written.
        public static bool SaveReady;
        // The save files were present but failed their check.
        public static bool SaveDamaged;
        // Cleared when a save starts writing, set once both files are written.
        public static bool SaveDone;
        // While set, the scene controllers do not reload the save.
        public static bool ReloadSuppressed;
    }
}
