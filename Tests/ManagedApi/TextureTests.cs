using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Textures made by scripts: creation limits, pixel writes and the readable guard.
    public static class TextureTests
    {
        const string NotReadable = "Texture '{0}' is not readable, the texture memory can not be accessed from scripts. You can make the texture readable in the Texture Import Settings.";

        public static void CreationAcceptsSidesUpTo10000()
        {
            Texture2D wide = new Texture2D(10000, 4);
            Assert.Equal(10000, wide.width, "width 10000 is accepted");
            Assert.Equal(4, wide.height, "height");

            string console = EngineHost.CaptureConsole(() =>
                Assert.Throws<TarneException>(() => new Texture2D(10001, 4), "Failed to create texture because of invalid parameters.", "width 10001"));
            Assert.True(console.Contains("Texture has out of range widht / height"), "the size error is logged first: " + console);
            console = EngineHost.CaptureConsole(() =>
                Assert.Throws<TarneException>(() => new Texture2D(4, 4, 20, false), "Failed to create texture because of invalid parameters.", "format 20"));
            Assert.True(console.Contains("TextureFormat is invalid!"), "the format error is logged first: " + console);
            Object.DestroyImmediate(wide);
        }

        public static void UnreadableTexturesRefusePixelAccess()
        {
            Texture2D texture = new Texture2D(4, 4);
            texture.name = "Sealed";
            texture.SetPixel(1, 1, Color.red);
            texture.Apply(false, true);
            string message = string.Format(NotReadable, "Sealed");
            Assert.Throws<TarneException>(() => texture.SetPixel(0, 0, Color.red), message, "SetPixel");
            Assert.Throws<TarneException>(() => texture.SetPixels(new Color[16]), message, "SetPixels");
            Assert.Throws<TarneException>(() => texture.Apply(), message, "Apply, also without makeNoLongerReadable");
            Assert.Equal(4, texture.width, "the size stays readable");
            Object.DestroyImmediate(texture);
        }

        public static void SetPixelsReportsBadBlocks()
        {
            Texture2D texture = new Texture2D(4, 16, 4, true);
            string console = EngineHost.CaptureConsole(() => texture.SetPixels(0, 0, 2, 2, new Color[3], 0));
            Assert.True(console.Contains("Array size must be at least width*height"), "short colour array: " + console);
            console = EngineHost.CaptureConsole(() => texture.SetPixels(0, 0, 0, 5, new Color[3], 0));
            Assert.Equal("", console, "an empty block writes nothing silently");
            console = EngineHost.CaptureConsole(() => texture.SetPixels(0, 0, -1, 2, new Color[3], 0));
            Assert.True(console.Contains("Width and height must be positive"), "negative block: " + console);
            console = EngineHost.CaptureConsole(() => texture.SetPixels(3, 0, 2, 2, new Color[4], 0));
            Assert.True(console.Contains("Texture rectangle is out of bounds"), "outside the level: " + console);
            console = EngineHost.CaptureConsole(() => texture.SetPixels(new Color[1], 5));
            Assert.True(console.Contains("Invalid mip level"), "past the chain: " + console);
            console = EngineHost.CaptureConsole(() => texture.SetPixels(new Color[2], 3));
            Assert.Equal("", console, "mip 3 of 4 x 16 is 1 x 2");

            Texture2D compressed = new Texture2D(8, 8, 12, false);
            console = EngineHost.CaptureConsole(() => compressed.SetPixels(0, 0, 1, 1, new Color[1], 0));
            Assert.True(console.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"), "DXT5: " + console);
            Object.DestroyImmediate(texture);
            Object.DestroyImmediate(compressed);
            Assert.Throws<NullReferenceException>(() => { int unused = texture.width; }, "a destroyed receiver");
        }
    }
}
