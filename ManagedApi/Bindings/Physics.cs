// Scene queries and gravity of the physics world. The ray queries' default layer mask leaves out
// layer 2 (ignore ray casts); the sphere query's default takes every layer.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    public static partial class Physics
    {
        public static Vector3 gravity
        {
            get { Vector3 value; INTERNAL_get_gravity(out value); return value; }
            set { INTERNAL_set_gravity(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_gravity(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_gravity(ref Vector3 value);

        static bool Internal_Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo, float distance, int layerMask)
        {
            return INTERNAL_CALL_Internal_Raycast(ref origin, ref direction, out hitInfo, distance, layerMask);
        }

        public static bool Raycast(Vector3 origin, Vector3 direction, out RaycastHit hitInfo, float distance, int layerMask)
        {
            return Internal_Raycast(origin, direction, out hitInfo, distance, layerMask);
        }

        public static bool Raycast(Ray ray, out RaycastHit hitInfo, float distance, int layerMask)
        {
            return Raycast(ray.origin, ray.direction, out hitInfo, distance, layerMask);
        }

        public static bool Raycast(Ray ray, out RaycastHit hitInfo, float distance)
        {
            return Raycast(ray, out hitInfo, distance, -5);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_Raycast(ref Vector3 origin, ref Vector3 direction,
                                                                  out RaycastHit hitInfo, float distance, int layerMask);
        // Every hit, in the kit's order (not sorted by distance).
        public static RaycastHit[] RaycastAll(Vector3 origin, Vector3 direction, float distance, int layermask)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, distance, layermask);
        }

        public static RaycastHit[] RaycastAll(Ray ray, float distance, int layerMask)
        {
            return RaycastAll(ray.origin, ray.direction, distance, layerMask);
        }

        public static Collider[] OverlapSphere(Vector3 position, float radius, int layerMask)
        {
            return INTERNAL_CALL_OverlapSphere(ref position, radius, layerMask);
        }

        public static Collider[] OverlapSphere(Vector3 position, float radius)
        {
            return OverlapSphere(position, radius, -1);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern RaycastHit[] INTERNAL_CALL_RaycastAll(ref Vector3 origin, ref Vector3 direction, float distance,
                                                                    int layermask);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Collider[] INTERNAL_CALL_OverlapSphere(ref Vector3 position, float radius, int layerMask);
    }

    // A ray hit, filled by the engine: point, normal, face id, distance, barycentric u and v, collider.
    [StructLayout(LayoutKind.Sequential)]
    public struct RaycastHit
    {
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal int m_FaceID;
        internal float m_Distance;
        internal float m_U;
        internal float m_V;
        internal Collider m_Collider;

        public Vector3 point { get { return m_Point; } set { m_Point = value; } }
        public Vector3 normal { get { return m_Normal; } }
        public float distance { get { return m_Distance; } }
        public Collider collider { get { return m_Collider; } }

        public Rigidbody rigidbody { get { return m_Collider != null ? m_Collider.attachedRigidbody : null; } }

        public Transform transform
        {
            get
            {
                Rigidbody body = rigidbody;
                if (body != null)
                    return body.transform;
                return m_Collider != null ? m_Collider.transform : null;
            }
        }
    }
}
