namespace TarneGame
{
    // Declared ahead of the localised resources: none are found yet.
    public static class ResourceLoader
    {
        public static TarneEngine.Object LoadLocalizedOfType(string folder, string name, System.Type type)
        {
            return null;
        }
    }
}
