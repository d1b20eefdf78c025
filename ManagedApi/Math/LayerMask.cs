using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // A set of layers, bit n for layer n; one int, as the engine stores it.
    [StructLayout(LayoutKind.Sequential)]
    public struct LayerMask
    {
        private int m_Mask;

        public int value { get { return m_Mask; } set { m_Mask = value; } }

        // The layer index registered for the name, or -1.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NameToLayer(string layerName);

        public static implicit operator int(LayerMask mask) { return mask.m_Mask; }
        public static implicit operator LayerMask(int intVal) { LayerMask mask; mask.m_Mask = intVal; return mask; }
    }
}
