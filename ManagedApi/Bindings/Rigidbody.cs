// A rigid body: its velocity, mass and rotation, the forces scripts add and the moves they make.
// Every member is an internal call of the engine's physics; vectors cross by reference.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Rigidbody : Component
    {
        public Vector3 velocity
        {
            get { Vector3 value; INTERNAL_get_velocity(out value); return value; }
            set { INTERNAL_set_velocity(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_velocity(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_velocity(ref Vector3 value);

        public extern float mass
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool useGravity { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern bool isKinematic
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool freezeRotation { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern bool detectCollisions { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Quaternion rotation
        {
            get { Quaternion value; INTERNAL_get_rotation(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rotation(out Quaternion value);

        public void AddForce(Vector3 force, ForceMode mode) { INTERNAL_CALL_AddForce(this, ref force, mode); }
        public void AddForce(Vector3 force) { INTERNAL_CALL_AddForce(this, ref force, ForceMode.Force); }
        public void AddForce(float x, float y, float z, ForceMode mode) { AddForce(new Vector3(x, y, z), mode); }
        public void AddRelativeForce(Vector3 force) { INTERNAL_CALL_AddRelativeForce(this, ref force, ForceMode.Force); }
        public void AddTorque(Vector3 torque, ForceMode mode) { INTERNAL_CALL_AddTorque(this, ref torque, mode); }
        public void AddRelativeTorque(Vector3 torque, ForceMode mode) { INTERNAL_CALL_AddRelativeTorque(this, ref torque, mode); }
        public void AddForceAtPosition(Vector3 force, Vector3 position)
        {
            INTERNAL_CALL_AddForceAtPosition(this, ref force, ref position, ForceMode.Force);
        }
        public void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                      float upwardsModifier, ForceMode mode)
        {
            INTERNAL_CALL_AddExplosionForce(this, explosionForce, ref explosionPosition, explosionRadius, upwardsModifier, mode);
        }
        public void MovePosition(Vector3 position) { INTERNAL_CALL_MovePosition(this, ref position); }
        public void MoveRotation(Quaternion rot) { INTERNAL_CALL_MoveRotation(this, ref rot); }
        public void Sleep() { INTERNAL_CALL_Sleep(this); }
        public bool IsSleeping() { return INTERNAL_CALL_IsSleeping(this); }
        public void WakeUp() { INTERNAL_CALL_WakeUp(this); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddForce(Rigidbody self, ref Vector3 force, ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddRelativeForce(Rigidbody self, ref Vector3 force, ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddTorque(Rigidbody self, ref Vector3 torque, ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddRelativeTorque(Rigidbody self, ref Vector3 torque, ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddForceAtPosition(Rigidbody self, ref Vector3 force, ref Vector3 position,
                                                                     ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_AddExplosionForce(Rigidbody self, float explosionForce,
                                                                    ref Vector3 explosionPosition, float explosionRadius,
                                                                    float upwardsModifier, ForceMode mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_MovePosition(Rigidbody self, ref Vector3 position);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_MoveRotation(Rigidbody self, ref Quaternion rot);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Sleep(Rigidbody self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_IsSleeping(Rigidbody self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_WakeUp(Rigidbody self);
    }

    // Passed through to the physics kit unchanged.
    public enum ForceMode
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        SmoothImpulse = 3,
        SmoothVelocityChange = 4,
        Acceleration = 5,
    }
}
