using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The unused-asset release after every sixth screen opening, and the debug buttons that load and
    // activate scene content.
    public static class AssetUnloaderTests
    {
        public static void ReleasesAtTheFirstCloseAfterTheSixthOpening()
        {
            int previous = AssetUnloader.openCount;
            AssetUnloader.openCount = 0;
            try
            {
                for (int i = 0; i < 5; ++i)
                {
                    AssetUnloader.AddRequests(1);
                    Assert.True(!AssetUnloader.UnloadIfDue(), "opening and closing " + (i + 1) + " never unloads");
                }
                AssetUnloader.AddRequests(1);
                Assert.True(AssetUnloader.UnloadIfDue(), "the sixth opening's close unloads");
                Assert.Equal(0, AssetUnloader.openCount, "and the count starts again");
                for (int i = 0; i < 7; ++i)
                    AssetUnloader.AddRequests(1);
                Assert.True(AssetUnloader.UnloadIfDue() && !AssetUnloader.UnloadIfDue(), "seven openings unload once, at the first close");
            }
            finally
            {
                AssetUnloader.openCount = previous;
            }
        }

        public static void DebugButtonsStepThroughTheirLists()
        {
            var first = new GameObject("first");
            var second = new GameObject("second");
            var holder = new GameObject("debug");
            try
            {
                first.SetActive(false);
                second.SetActive(false);
                var activator = holder.AddComponent<DebugActivator>();
                activator.objects.Add(first);
                activator.objects.Add(second);
                activator.Press();
                Assert.True(first.activeSelf && !second.activeSelf, "one press, one object");
                activator.Press();
                activator.Press();
                Assert.True(second.activeSelf && activator.nextIndex == 2, "further presses do nothing");
                var blocked = holder.AddComponent<DebugActivator>();
                blocked.objects.Add(null);
                blocked.objects.Add(first);
                blocked.Press();
                Assert.Equal(0, blocked.nextIndex, "a missing entry blocks the button");

                var spawner = holder.AddComponent<DebugSpawner>();
                spawner.Press();
                Assert.True(spawner.spawned.Count == 1 && !spawner.spawned[0].activeSelf, "loads an inactive copy");
                GameObject copy = spawner.spawned[0];
                spawner.Press();
                Assert.True(spawner.spawned.Count == 0, "releases it");
                spawner.Press();
                Assert.True(spawner.spawned.Count == 1 && spawner.spawned[0] != copy, "and loads again");
                Object.DestroyImmediate(spawner.spawned[0]);
            }
            finally
            {
                Object.DestroyImmediate(holder);
                Object.DestroyImmediate(first);
                Object.DestroyImmediate(second);
            }
        }
    }
}
