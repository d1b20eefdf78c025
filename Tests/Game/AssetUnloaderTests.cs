using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The unused-asset release after every sixth screen opening.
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
    }
}
