// Internal calls of NavMeshAgent whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class NavMeshAgent : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_SetDestination();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_stoppingDistance();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_velocity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_baseOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isOnOffMeshLink();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Move();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Stop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Resume();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Raycast();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_walkableMask();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_speed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_speed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_angularSpeed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_acceleration();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_updateRotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_radius();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_height();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_obstacleAvoidanceType();
    }
}
