using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The benchmark's own check that its objects kept lying and turning, across the frames where
    // 45 degrees a second has turned them 720 degrees, back to the rotation they were made with.
    public static class PickupFrameBenchmarkScriptsTests
    {
        const int kCount = 4;
        const float kFrame = 1f / 60f;

        public static void AWholeTurnStillCountsAsTurning()
        {
            foreach (bool game in new[] { true, false })
            {
                SceneObjects.Run(() => {
                    PickupFrameBenchmarkScripts.MakeGround();
                    if (game)
                        PickupFrameBenchmarkScripts.MakeGame(kCount);
                    else
                        PickupFrameBenchmarkScripts.MakeDirect(kCount);
                    try
                    {
                        HostClock.Frames(940, kFrame);
                        // The benchmark checks after two frames: the game's pickup turns once in two.
                        for (int frame = 940; frame < 980; frame += 2)
                        {
                            PickupFrameBenchmarkScripts.Mark();
                            HostClock.Frames(2, kFrame);
                            Assert.Equal(kCount, PickupFrameBenchmarkScripts.Lying(), (game ? "game" : "direct") + ", frame " + (frame + 2));
                        }
                    }
                    finally
                    {
                        PickupFrameBenchmarkScripts.DestroyAll();
                    }
                });
            }
        }
    }
}
