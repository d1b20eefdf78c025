using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Shaders by name, from the scripted sample project's table: its built-in "Diffuse", "VertexLit"
    // and "Transparent/Diffuse", and the scene's "Unlit/Texture".
    public static class ShaderTests
    {
        public static void FindGivesTheRegisteredShaderItsOldNameOrNull()
        {
            Shader transparent = Shader.Find("Transparent/Diffuse");
            Assert.True(transparent != null, "a registered name");
            Assert.Equal(3000, transparent.renderQueue, "the queue its text asks for");
            Assert.True(Shader.Find("Alpha/Diffuse") == transparent, "the old name finds the current shader");
            Assert.Equal(2000, Shader.Find("Diffuse").renderQueue, "geometry queue by default");
            Assert.True(Shader.Find("Unlit/Texture") != null, "a shader of the scene's assets");
            Assert.True(Shader.Find("Transparent/Missing") == null, "an unknown name");
            Assert.True(Shader.Find("transparent/diffuse") == null, "names are compared exactly");
            Assert.True(Shader.Find(null) == null, "null finds nothing");
        }

        // Transparent/Diffuse has LOD 200 subshaders and falls back (through Diffuse) to VertexLit's
        // LOD 100 one, which keeps the geometry queue.
        public static void MaximumLODPicksTheFallbackSubShaderAndItsQueue()
        {
            Shader transparent = Shader.Find("Transparent/Diffuse");
            Shader.globalMaximumLOD = 100;
            Assert.Equal(2000, transparent.renderQueue, "the VertexLit subshader's queue");
            Shader.globalMaximumLOD = int.MaxValue;
            Assert.Equal(3000, transparent.renderQueue, "every subshader again");
        }
    }
}
