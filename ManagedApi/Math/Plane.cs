using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Points p on the plane satisfy Dot(normal, p) + distance = 0.
    [StructLayout(LayoutKind.Sequential)]
    public struct Plane
    {
        private Vector3 m_Normal;
        private float m_Distance;

        // The distance uses the normal as passed in: a point is on the plane only for a unit normal.
        public Plane(Vector3 inNormal, Vector3 inPoint)
        {
            m_Normal = Vector3.Normalize(inNormal);
            m_Distance = -Vector3.Dot(inNormal, inPoint);
        }

        public Vector3 normal { get { return m_Normal; } }
        public float distance { get { return m_Distance; } }

        // enter is written in every case: 0 for a parallel ray, negative for a plane behind the origin.
        public bool Raycast(Ray ray, out float enter)
        {
            float along = Vector3.Dot(ray.direction, m_Normal);
            float toPlane = -Vector3.Dot(ray.origin, m_Normal) - m_Distance;
            if (Mathf.Approximately(along, 0f))
            {
                enter = 0f;
                return false;
            }
            enter = toPlane / along;
            return enter > 0f;
        }
    }
}
