using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class ResourceLoader
    {
        public const string VariantB = "en";

        public static string LocalizedPath(string folder, string name)
        {
            return folder + "/" + VariantB + "/" + name;
        }

        // The prefab itself, not an instance; null when missing or not a GameObject.
        public static GameObject LoadLocalized(string folder, string name)
        {
            return Resources.Load(LocalizedPath(folder, name), typeof(GameObject)) as GameObject;
        }
    }
}
