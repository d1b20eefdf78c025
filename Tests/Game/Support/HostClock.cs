using TarneEngine;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Script frames of the test host for tests that count game time.
    public static class HostClock
    {
        // The clock's first frames are short (0, then the fixed step); after this each frame
        // advances game time by its full length.
        public static void WarmUp()
        {
            while (Time.frameCount < 3)
                EngineHost.RunFrame(0.1f);
        }

        public static void Frames(int count, float seconds)
        {
            WarmUp();
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(seconds);
        }
    }
}
