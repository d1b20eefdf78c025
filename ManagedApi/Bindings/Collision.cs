// The record a collision message carries, filled by the engine from the physics contact report.
// The fields' order is the engine's: it writes them by name.
namespace TarneEngine
{
    public class Collision
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;

        public Vector3 relativeVelocity { get { return m_RelativeVelocity; } }
        public Rigidbody rigidbody { get { return m_Rigidbody; } }
        public Collider collider { get { return m_Collider; } }
        public ContactPoint[] contacts { get { return m_Contacts; } }

        // The rigid body's object when there is a live one, else the collider's.
        public GameObject gameObject
        {
            get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; }
        }
    }

    // A contact point: position and normal, then the instance ids of the two colliders.
    public struct ContactPoint
    {
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal int m_ThisColliderInstanceID;
        internal int m_OtherColliderInstanceID;

        public Vector3 point { get { return m_Point; } }
        public Vector3 normal { get { return m_Normal; } }
    }
}
