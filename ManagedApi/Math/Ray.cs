using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The direction is normalised once, by the constructor (a zero vector when too short).
    [StructLayout(LayoutKind.Sequential)]
    public struct Ray
    {
        private Vector3 m_Origin;
        private Vector3 m_Direction;

        public Ray(Vector3 origin, Vector3 direction)
        {
            m_Origin = origin;
            m_Direction = direction.normalized;
        }

        public Vector3 origin { get { return m_Origin; } }
        public Vector3 direction { get { return m_Direction; } }

        public Vector3 GetPoint(float distance) { return m_Origin + m_Direction * distance; }

        public override string ToString() { return TarneString.Format("Origin: {0}, Dir: {1}", m_Origin, m_Direction); }
    }
}
