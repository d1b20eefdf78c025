// Internal calls of Rigidbody whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Rigidbody : Component
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_velocity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_velocity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_mass();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_mass();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_useGravity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isKinematic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_isKinematic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_freezeRotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddForce();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddRelativeForce();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddTorque();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddRelativeTorque();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddForceAtPosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddExplosionForce();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_detectCollisions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_rotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_MovePosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_MoveRotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Sleep();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_IsSleeping();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_WakeUp();
    }
}
