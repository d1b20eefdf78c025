using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Language variants of the resource paths, and what a missing or foreign resource answers.
    public static class ResourceLoaderTests
    {
        public static void OnlyChineseTakesTheChineseVariant()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            var cases = new[] { new { language = "Chinese", variant = "zh" }, new { language = "English", variant = "en" },
                                new { language = "Klingon", variant = "en" }, new { language = "French", variant = "en" } };
            foreach (var c in cases)
            {
                texts.currentLanguage = c.language;
                Assert.Equal(c.variant, ResourceLoader.Variant, c.language);
                Assert.Equal("Flow/" + c.variant + "/Title", ResourceLoader.LocalizedPath("Flow", "Title"), c.language + "'s path");
                Assert.Equal("Ads/Offer/" + c.variant + "/" + c.variant, ResourceLoader.LocalizedInFolderPath("Ads", "Offer"),
                             c.language + "'s path in a folder");
            }
            texts.currentLanguage = "Chinese";
            Assert.True(ResourceLoader.LoadLocalized(GameLiterals.Launch.PanelFolder, GameLiterals.Launch.Title) != null, "the zh prefab");
            texts.currentLanguage = "English";
            Assert.True(ResourceLoader.LoadLocalized(GameLiterals.Launch.PanelFolder, GameLiterals.Launch.Title) != null, "the en prefab");
        }

        public static void AMissingOrForeignResourceIsNullLoggedOnce()
        {
            LocalizationManager.Instance.currentLanguage = "English";
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
            {
                Assert.True(ResourceLoader.LoadLocalized("Flow", "NoSuchPanel") == null, "missing");
                Assert.True(ResourceLoader.LoadLocalized("Flow", "NoSuchPanel") == null, "missing again");
                Assert.True(ResourceLoader.LoadLocalizedInFolder("Flow", "NoSuchPanel") == null, "missing in a folder");
            });
            Assert.True(log.Count == 2 && log[0].Value == "resources: Flow/en/NoSuchPanel missing" &&
                            log[1].Value == "resources: Flow/NoSuchPanel/en/en missing",
                        "once per path, with it");
            Assert.True(ResourceLoader.LoadLocalizedOfType("Flow", "Title", typeof(TextAsset)) == null, "a prefab is no text");
            Assert.True(ResourceLoader.LoadLocalizedOfType(GameLiterals.Launch.PanelFolder, GameLiterals.Launch.Title, typeof(GameObject)) is GameObject,
                        "of its own type");
        }

        // Every file of a language's folder in the shipped content has its twin in the other
        // language's folder, and each prefab among them is in the built project: the loader has no
        // fallback, so a missing twin leaves that language's player without the screen. A prefab
        // kept in a folder of its own is named after its variant ("Ads/Offer/en/en").
        public static void EveryVariantFileHasItsTwin()
        {
            string content = Path.Combine(SourceTree.RootAbove(Application.dataPath), "Game/Content");
            string prefabs = Path.Combine(content, "Prefabs") + "/";
            const string kPrefab = ".prefab.json";
            string[] variants = { ResourceLoader.VariantA, ResourceLoader.VariantB };
            var faults = new List<string>();
            var loaded = new List<string>();
            foreach (string dir in Directory.GetDirectories(content, "*", SearchOption.AllDirectories))
            {
                int at = Array.IndexOf(variants, Path.GetFileName(dir));
                if (at < 0)
                    continue;
                string variant = variants[at], other = variants[1 - at];
                string twinDir = Path.Combine(Path.GetDirectoryName(dir), other);
                foreach (string file in Directory.GetFiles(dir, "*", SearchOption.AllDirectories))
                {
                    string relative = file.Substring(dir.Length + 1);
                    string name = Path.GetFileName(relative);
                    if (name.StartsWith(variant + ".", StringComparison.Ordinal))
                        relative = relative.Substring(0, relative.Length - name.Length) + other + name.Substring(variant.Length);
                    if (!File.Exists(Path.Combine(twinDir, relative)))
                        faults.Add(file.Substring(content.Length + 1) + " has no " + other + " twin");
                    if (!file.StartsWith(prefabs, StringComparison.Ordinal) || !file.EndsWith(kPrefab, StringComparison.Ordinal))
                        continue;
                    string path = file.Substring(prefabs.Length, file.Length - prefabs.Length - kPrefab.Length);
                    loaded.Add(path);
                    if (Resources.Load(path) == null)
                        faults.Add(path + " is not in the built project");
                }
            }
            Assert.True(loaded.Contains("Ui/zh/UiRoot") && loaded.Contains("Ui/en/UiRoot"), "the walk meets the UI root's variants in " + content);
            Assert.True(faults.Count == 0, string.Join("; ", faults.ToArray()));
        }
    }
}
