using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Axis-aligned box as centre and half-size; layout of the native AABB.
    [StructLayout(LayoutKind.Sequential)]
    public struct Bounds
    {
        private Vector3 m_Center;
        private Vector3 m_Extents;

        public Bounds(Vector3 center, Vector3 size)
        {
            m_Center = center;
            m_Extents = size * 0.5f;
        }

        public Vector3 center { get { return m_Center; } set { m_Center = value; } }
        public Vector3 extents { get { return m_Extents; } set { m_Extents = value; } }
        public Vector3 size { get { return m_Extents * 2f; } }
        public Vector3 min { get { return m_Center - m_Extents; } set { SetMinMax(value, max); } }
        public Vector3 max { get { return m_Center + m_Extents; } set { SetMinMax(min, value); } }

        public void SetMinMax(Vector3 min, Vector3 max)
        {
            m_Extents = (max - min) * 0.5f;
            m_Center = min + m_Extents;
        }

        public void Encapsulate(Vector3 point) { SetMinMax(Vector3.Min(min, point), Vector3.Max(max, point)); }

        public void Encapsulate(Bounds bounds)
        {
            Encapsulate(bounds.center - bounds.extents);
            Encapsulate(bounds.center + bounds.extents);
        }

        // Touching faces intersect; a NaN on any axis does not.
        public bool Intersects(Bounds bounds)
        {
            Vector3 ownMin = min, ownMax = max, otherMin = bounds.min, otherMax = bounds.max;
            return ownMin.x <= otherMax.x && ownMax.x >= otherMin.x &&
                   ownMin.y <= otherMax.y && ownMax.y >= otherMin.y &&
                   ownMin.z <= otherMax.z && ownMax.z >= otherMin.z;
        }

        public override int GetHashCode() { return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2); }

        public override bool Equals(object other)
        {
            if (!(other is Bounds))
                return false;
            Bounds bounds = (Bounds)other;
            return m_Center.Equals(bounds.center) && m_Extents.Equals(bounds.extents);
        }

        public override string ToString() { return TarneString.Format("Center: {0}, Extents: {1}", m_Center, m_Extents); }
    }
}
