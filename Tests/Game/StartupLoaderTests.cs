using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The boot level's loader and the small holders beside it.
    public static class StartupLoaderTests
    {
        static string Warnings(List<KeyValuePair<LogType, string>> log)
        {
            var texts = new List<string>();
            foreach (var entry in log)
                if (entry.Key == LogType.Warning || entry.Key == LogType.Error)
                    texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void OnlyChineseChoosesChinese()
        {
            var cases = new[] { new { language = 6, name = "Chinese" }, new { language = 10, name = "English" },
                                new { language = 0, name = "English" }, new { language = 42, name = "English" } };
            foreach (var c in cases)
                Assert.Equal(c.name, StartupLoader.LanguageFor((SystemLanguage)c.language), "language " + c.language);
            var loader = new GameObject("Loader").AddComponent<StartupLoader>();
            loader.SelectTextLanguage();
            Assert.Equal(StartupLoader.LanguageFor(Application.systemLanguage), LocalizationManager.Instance.GetLanguage(), "the device's");
            Assert.Equal("Ui/ GameAtlas", loader.atlasVariants[0][0] + " " + loader.atlasVariants[0][1], "the content's atlas as a pair");
            Assert.Equal(2, loader.fontVariants.Length, "and its two fonts");
            Object.DestroyImmediate(loader.gameObject);
        }

        public static void APresentManagerIsLeftAndOthersAreMadeOnce()
        {
            var present = new GameObject(GameLiterals.Managers.Cloud);
            StartupLoader.EnsureManagers();
            Assert.True(GameObject.Find(GameLiterals.Managers.Cloud) == present, "the present one untouched");
            Assert.True(present.GetComponent<TarneKits.iCloudManager>() == null, "nothing added to it");
            GameObject receiver = GameObject.Find(GameLiterals.Managers.RewardReceiver);
            GameObject offerWall = GameObject.Find(GameLiterals.Managers.OfferWall);
            Assert.True(receiver != null && offerWall != null, "the missing ones made under their names");
            StartupLoader.EnsureManagers();
            Assert.True(GameObject.Find(GameLiterals.Managers.RewardReceiver) == receiver, "a second run makes nothing");
            Assert.Equal(1, Named(GameLiterals.Managers.RewardReceiver), "one reward receiver");
            foreach (string name in StartupLoader.ManagerNames)
            {
                GameObject made = GameObject.Find(name);
                if (made != null)
                    Object.DestroyImmediate(made);
            }
        }

        static int Named(string name)
        {
            int count = 0;
            foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)o).name == name)
                    ++count;
            return count;
        }

        public static void AMissingVariantIsLoggedAndThePairKept()
        {
            var loader = new GameObject("Loader").AddComponent<StartupLoader>();
            loader.atlasVariants = new[] { new[] { "Nowhere/", "Atlas" } };
            loader.fontVariants = new[] { new[] { "Nowhere/", "Font" } };
            var log = EngineHost.CaptureLog(() => loader.ApplyLanguage((SystemLanguage)42));
            string warnings = Warnings(log);
            Assert.True(warnings.Contains("atlas Nowhere/Atlas not found") && warnings.Contains("atlas Nowhere/en/Atlas not found")
                        && warnings.Contains("font Nowhere/en/Font not found"), "each miss with its path: " + warnings);
            Assert.Equal("English", LocalizationManager.Instance.GetLanguage(), "any other language is English");
            Assert.Equal("Nowhere/zh/Font", StartupLoader.VariantPath(loader.fontVariants[0], "zh"), "the Chinese variant's path");
            log = EngineHost.CaptureLog(() => Assert.True(StartupLoader.LoadAtlas("settings/game") == null, "a text is no atlas"));
            Assert.True(Warnings(log).Contains("settings/game has no atlas") || Warnings(log).Contains("not found"), Warnings(log));
            Object.DestroyImmediate(loader.gameObject);
        }

        public static void PairHolderAndFactory()
        {
            var holder = new PairHolder();
            Assert.True(holder.First() == null, "empty: none");
            holder.Set(3, 4);
            holder.Set(5, 6);
            Assert.Equal("5 6", holder.First().key + " " + holder.First().value, "Set replaces");
            holder.Record.first = 1;
            holder.Values[1] = 2;
            holder.Reset();
            Assert.True(holder.First() == null && holder.Record.first == 0 && holder.Values[1] == 0, "Reset clears all");
            var pair = new ValuePairRecord();
            Assert.Equal("0 0", pair.first + " " + pair.second, "a new record");
            RecordKindFactory factory = RecordKindFactory.Instance;
            Assert.True(factory == RecordKindFactory.Instance, "one instance");
            Assert.True(factory.Create(0) is BestTotalRecord && factory.Create(1) is CounterRecord && factory.Create(2) is TallyRecord, "0, 1, 2");
            Assert.True(factory.Create(3) == null && factory.Create(-1) == null, "3 and -1: none");
        }
    }
}
