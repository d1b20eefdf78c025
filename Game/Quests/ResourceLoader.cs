using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Prefabs whose look depends on the language: one variant folder for Chinese, one shared by
    // every other language ("Ui/zh/UiRoot", "Ui/en/UiRoot"). No fallback to the other variant: a
    // missing one is logged once per path, since a silent null hides a content fault.
    public class ResourceLoader
    {
        public const string VariantA = "zh";
        public const string VariantB = "en";
        const string kSeparator = "/";

        static readonly HashSet<string> s_Reported = new HashSet<string>();

        public static string Variant
        {
            get
            {
                return LocalizationManager.Instance.GetLanguage() == SystemLanguage.Chinese.ToString() ? VariantA : VariantB;
            }
        }

        public static string LocalizedPath(string folder, string name)
        {
            return folder + kSeparator + Variant + kSeparator + name;
        }

        // A prefab kept in a folder of its own, with a folder per variant: "Ads/Offer/en/en".
        public static string LocalizedInFolderPath(string folder, string name)
        {
            string variant = Variant;
            return folder + kSeparator + name + kSeparator + variant + kSeparator + variant;
        }

        // The prefab itself, not an instance; null when missing or not a GameObject.
        public static GameObject LoadLocalized(string folder, string name)
        {
            return LoadLocalizedOfType(folder, name, typeof(GameObject)) as GameObject;
        }

        public static GameObject LoadLocalizedInFolder(string folder, string name)
        {
            return LoadPath(LocalizedInFolderPath(folder, name), typeof(GameObject)) as GameObject;
        }

        public static TarneEngine.Object LoadLocalizedOfType(string folder, string name, Type type)
        {
            return LoadPath(LocalizedPath(folder, name), type);
        }

        static TarneEngine.Object LoadPath(string path, Type type)
        {
            TarneEngine.Object found = Resources.Load(path, type);
            if (found == null || !type.IsInstanceOfType(found))
            {
                if (s_Reported.Add(path))
                    Debug.LogWarning("resources: " + path + " missing");
                return null;
            }
            return found;
        }
    }
}
