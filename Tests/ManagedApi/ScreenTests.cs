using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // The platform's screen manager at a size, registered as the player registers it at start-up.
    public static class ScreenFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Install(int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Remove();
    }
}

namespace TarneEngine.Tests
{
    // The Screen rows read the screen manager.
    public static class ScreenTests
    {
        public static void RowsReadTheScreenManager()
        {
            Assert.Equal(0, Screen.width, "no screen manager: width");
            Assert.True(Screen.showCursor, "no screen manager: the cursor shows");
            ScreenFixture.Install(320, 480);
            try
            {
                Assert.Equal(320, Screen.width, "width");
                Assert.Equal(480, Screen.height, "height");
                Screen.showCursor = false;
                Screen.lockCursor = true;
                Assert.True(Screen.showCursor, "this platform always shows the cursor");
                Assert.True(!Screen.lockCursor, "and never locks it");
                int timeout = Screen.sleepTimeout;
                Assert.True(timeout == -1 || timeout == 15, "the platform's sleep timeout: " + timeout);
            }
            finally
            {
                ScreenFixture.Remove();
            }
        }
    }
}
