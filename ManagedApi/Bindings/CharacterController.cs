// A character controller: an upright capsule that scripts move with Move or SimpleMove.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Where the last move touched something.
    public enum CollisionFlags
    {
        None = 0,
        Sides = 1,
        Above = 2,
        Below = 4,
    }

    public partial class CharacterController : Collider
    {
        // speed in metres per second; gravity is added. True when grounded afterwards.
        public bool SimpleMove(Vector3 speed) { return INTERNAL_CALL_SimpleMove(this, ref speed); }

        public CollisionFlags Move(Vector3 motion) { return (CollisionFlags)INTERNAL_CALL_Move(this, ref motion); }

        public Vector3 center
        {
            get { Vector3 value; INTERNAL_get_center(out value); return value; }
            set { INTERNAL_set_center(ref value); }
        }

        public extern bool isGrounded { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern CollisionFlags collisionFlags { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float radius
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float height { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float slopeLimit { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float stepOffset { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool detectCollisions { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_SimpleMove(CharacterController self, ref Vector3 speed);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Move(CharacterController self, ref Vector3 motion);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_center(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_center(ref Vector3 value);
    }

    // What a character controller's move touched, sent with OnControllerColliderHit. The fields'
    // order is the engine's: it writes them by name.
    public class ControllerColliderHit
    {
        internal CharacterController m_Controller;
        internal Collider m_Collider;
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Vector3 m_MoveDirection;
        internal float m_MoveLength;
        internal int m_Push;

        public Collider collider { get { return m_Collider; } }
        public GameObject gameObject { get { return m_Collider.gameObject; } }
        public Vector3 point { get { return m_Point; } }
        public Vector3 normal { get { return m_Normal; } }
        public Vector3 moveDirection { get { return m_MoveDirection; } }
        public float moveLength { get { return m_MoveLength; } }
    }
}
