using System.Runtime.InteropServices;

namespace TarneEngine
{
    // One colour key of a gradient; time runs from 0 to 1 along the gradient.
    [StructLayout(LayoutKind.Sequential)]
    public struct GradientColorKey
    {
        public Color color;
        public float time;

        public GradientColorKey(Color col, float time)
        {
            color = col;
            this.time = time;
        }
    }

    // One alpha key of a gradient; time runs from 0 to 1 along the gradient.
    [StructLayout(LayoutKind.Sequential)]
    public struct GradientAlphaKey
    {
        public float alpha;
        public float time;

        public GradientAlphaKey(float alpha, float time)
        {
            this.alpha = alpha;
            this.time = time;
        }
    }
}
