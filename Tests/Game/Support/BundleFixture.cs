using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Enemy bundles in the registry for a test: loaded from their file URLs, or failed.
    public static class BundleFixture
    {
        // The entry of the bundle loaded now, added to the registry.
        public static BundleEntry Loaded(string key)
        {
            using (WWW download = new WWW(GameLiterals.BundleUrl.Of(key)))
            {
                LoopbackWeb.Finish(download);
                Assert.True(download.error == null, key + " loads: " + download.error);
                var entry = new BundleEntry { name = key, kind = 5, bundle = download.assetBundle };
                GameApp.Instance.BundleRegistry.AddEntry(entry);
                return entry;
            }
        }

        public static BundleEntry Failed(string key, string error)
        {
            var entry = new BundleEntry { name = key, kind = 5, error = error };
            GameApp.Instance.BundleRegistry.AddEntry(entry);
            return entry;
        }

        public static void Remove(BundleEntry entry)
        {
            GameApp.Instance.BundleRegistry.entries.Remove(entry);
            entry.Unload();
        }
    }
}
