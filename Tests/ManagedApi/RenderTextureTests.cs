using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // A render texture of that size made by the host, set up but without surfaces.
    public static class RenderTextureFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern RenderTexture Create(int width, int height);
    }
}

namespace TarneEngine.Tests
{
    // The size scripts read from a render texture, through the texture type's virtual properties.
    public static class RenderTextureTests
    {
        public static void WidthAndHeightAreTheRenderTexturesOwn()
        {
            RenderTexture texture = RenderTextureFixture.Create(100, 60);
            Assert.Equal(100, texture.width, "width");
            Assert.Equal(60, texture.height, "height");
            Texture asTexture = texture;
            Assert.Equal(100, asTexture.width, "through the base type");
            Object.DestroyImmediate(texture);
            Assert.Throws<NullReferenceException>(() => { int unused = texture.height; }, "", "destroyed");
        }
    }
}
