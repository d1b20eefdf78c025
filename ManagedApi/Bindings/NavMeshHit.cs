// What an agent's Raycast found: where the walk stopped (or the target when nothing blocked it),
// the wall's normal, the distance walked and the blocking polygon's ability flags. 36 bytes, laid
// out as the engine writes it.
using System.Runtime.InteropServices;

namespace TarneEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct NavMeshHit
    {
        private Vector3 m_Position;
        private Vector3 m_Normal;
        private float m_Distance;
        private int m_Mask;
        private int m_Hit;

        public Vector3 position { get { return m_Position; } }
        public Vector3 normal { get { return m_Normal; } }
        public float distance { get { return m_Distance; } }
        public int mask { get { return m_Mask; } }
        public bool hit { get { return m_Hit != 0; } }
    }
}
