// Internal calls of CharacterController whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class CharacterController : Collider
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SimpleMove();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Move();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isGrounded();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_collisionFlags();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_radius();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_radius();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_height();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_center();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_center();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_slopeLimit();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_stepOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_detectCollisions();
    }
}
