using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The Screen rows read the screen manager.
    public static class ScreenTests
    {
        public static void RecreateDisplaysBuildsTheListInOrderWithMainFirst()
        {
            Display[] saved = Display.displays;
            Display savedMain = Display.main;
            MethodInfo recreate = typeof(Display).GetMethod("RecreateDisplays", BindingFlags.NonPublic | BindingFlags.Static);
            FieldInfo native = typeof(Display).GetField("nativeDisplay", BindingFlags.NonPublic | BindingFlags.Instance);
            recreate.Invoke(null, new object[] { new IntPtr[] { new IntPtr(8), new IntPtr(16) } });
            Assert.Equal(2, Display.displays.Length, "two displays");
            Assert.Equal(new IntPtr(8), (IntPtr)native.GetValue(Display.displays[0]), "the first handle first");
            Assert.Equal(new IntPtr(16), (IntPtr)native.GetValue(Display.displays[1]), "then the second");
            Assert.True(ReferenceEquals(Display.main, Display.displays[0]), "main is the first");
            RenderBuffer color = savedMain.colorBuffer;
            RenderBuffer depth = savedMain.depthBuffer;
            Assert.True(color.m_BufferPtr == IntPtr.Zero && depth.m_BufferPtr == IntPtr.Zero, "no screen: no buffers");
            Display.displays = saved;
            typeof(Display).GetField("_mainDisplay", BindingFlags.NonPublic | BindingFlags.Static).SetValue(null, savedMain);
        }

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
