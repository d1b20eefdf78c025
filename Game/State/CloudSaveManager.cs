namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class CloudSaveManager
    {
        // The save files were present but failed their check.
        public static bool saveDamaged;
        // Cleared while a save writes; set once every file of it is written.
        public static bool saveCompleted;
        // While set, the scene controllers do not reload the save.
        public static bool reloadSuppressed;
    }
}
