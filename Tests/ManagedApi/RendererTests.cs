using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // A native renderer for scripts to drive, and one cull of the renderer scene by a camera that
    // sees everything.
    public static class RendererFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Renderer Add(GameObject gameObject);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CullEverything();
    }
}

namespace TarneEngine.Tests
{
    public static class RendererTests
    {
        public static void DisablingASeenRendererMakesItInvisible()
        {
            GameObject owner = new GameObject("Seen");
            Renderer renderer = RendererFixture.Add(owner);
            Assert.True(renderer != null, "the renderer's wrapper");
            Assert.True(!renderer.isVisible, "not culled yet");
            RendererFixture.CullEverything();
            Assert.True(renderer.isVisible, "seen by the cull");

            renderer.enabled = false;
            Assert.True(!renderer.isVisible, "left the scene");
            RendererFixture.CullEverything();
            Assert.True(!renderer.isVisible, "a disabled renderer is not culled in");
            renderer.enabled = true;
            RendererFixture.CullEverything();
            Assert.True(renderer.isVisible, "enabled again");
            Object.DestroyImmediate(owner);
        }
    }
}
