namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // No bundle is held before the downloads are built, so releasing them releases nothing.
    public class BundleRegistry
    {
        public void UnloadAll()
        {
        }
    }
}
