using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // A quad batch the engine begins and ends around script calls, on the host's 16 x 16 target
    // cleared to black; pixels as 0xAABBGGRR.
    public static class ImmediateFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BeginQuads();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void End();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern uint Pixel(int x, int y);
    }
}

namespace TarneEngine.Tests
{
    public static class GLTests
    {
        public static void ColorAndVertexDrawAQuadOfThatColour()
        {
            ImmediateFixture.BeginQuads();
            GL.Color(new Color(1f, 0.5f, 0f, 1f));
            // The right half of the target.
            GL.Vertex(new Vector3(0f, -1f, 0f));
            GL.Vertex(new Vector3(1f, -1f, 0f));
            GL.Vertex(new Vector3(1f, 1f, 0f));
            GL.Vertex(new Vector3(0f, 1f, 0f));
            ImmediateFixture.End();
            Assert.Equal(0xFF007FFFu, ImmediateFixture.Pixel(12, 8), "inside the quad: its colour, 0.5 truncated to 127");
            Assert.Equal(0xFF000000u, ImmediateFixture.Pixel(3, 8), "outside it: the clear");
        }
    }
}
