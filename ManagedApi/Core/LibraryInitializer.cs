namespace TarneEngine
{
    // Called by the engine once the engine assembly is loaded, before any script runs.
    public static class LibraryInitializer
    {
        public static void Init()
        {
            TarneLogWriter.Init();
        }
    }
}
