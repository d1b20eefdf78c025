using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native ColorRGBA32: four bytes r, g, b, a.
    [StructLayout(LayoutKind.Sequential)]
    public struct Color32
    {
        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a) { this.r = r; this.g = g; this.b = b; this.a = a; }

        // Clamped first, then truncated toward zero: 0.5 becomes 127.
        public static implicit operator Color32(Color c)
        {
            return new Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        }

        // Through int: 0..255 truncates the same either way, and the runtime converts a float to an
        // unsigned integer only through a helper call.
        private static byte ToByte(float component)
        {
            float clamped = component < 0f ? 0f : component > 1f ? 1f : component;
            return unchecked((byte)(int)(clamped * 255f));
        }

        public override string ToString() { return TarneString.Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a); }
    }
}
