using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public struct LayerMask
    {
        private int m_Mask;

        public int value { get { return m_Mask; } set { m_Mask = value; } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NameToLayer(string layerName);

        public static implicit operator int(LayerMask mask) { return mask.m_Mask; }
        public static implicit operator LayerMask(int intVal) { LayerMask mask; mask.m_Mask = intVal; return mask; }
    }
}
