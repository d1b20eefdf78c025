using System.Collections.Generic;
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
    }
}
