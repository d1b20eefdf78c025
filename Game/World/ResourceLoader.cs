using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the localised resources: the English variant's folder until the language
    // variants are built.
    public static class ResourceLoader
    {
        public const string VariantB = "en";

        public static string LocalizedPath(string folder, string name)
        {
            return folder + "/" + VariantB + "/" + name;
        }

        // The prefab itself, not an instance; null when missing or not a GameObject.
        public static GameObject LoadLocalized(string folder, string name)
        {
            return LoadLocalizedOfType(folder, name, typeof(GameObject)) as GameObject;
        }

        public static Object LoadLocalizedOfType(string folder, string name, System.Type type)
        {
            return Resources.Load(LocalizedPath(folder, name), type);
        }
    }
}
