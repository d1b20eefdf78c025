// The component that walks its game object on the navigation mesh. Path operations on an agent
// that is not placed on a mesh (inactive, or no mesh near it) log an error and do nothing; the
// setters store their values (clamped by the engine), which the agent uses once placed.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class NavMeshAgent : Behaviour
    {
        // False when the agent is not placed, no polygon lies near the target or the crowd refuses it.
        public bool SetDestination(Vector3 target)
        {
            return INTERNAL_CALL_SetDestination(this, ref target);
        }

        // What the agent moved over its last update; zero while not placed.
        public Vector3 velocity
        {
            get { Vector3 value; INTERNAL_get_velocity(out value); return value; }
        }

        public void Move(Vector3 offset)
        {
            INTERNAL_CALL_Move(this, ref offset);
        }

        public void Stop()
        {
            Stop(false);
        }

        // With stopUpdates the agent also stops moving and turning its transform until Resume.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Stop(bool stopUpdates);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Resume();

        // True when the mesh blocks the straight walk towards targetPosition.
        public bool Raycast(Vector3 targetPosition, out NavMeshHit hit)
        {
            return INTERNAL_CALL_Raycast(this, ref targetPosition, out hit);
        }

        public extern float speed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float stoppingDistance { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float baseOffset { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool isOnOffMeshLink { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // One bit per navigation layer.
        public extern int walkableMask { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Degrees per second.
        public extern float angularSpeed { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float acceleration { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool updateRotation { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float radius { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float height { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // 0 plans without avoidance; 1 to 4 avoid with rising effort.
        public extern int obstacleAvoidanceType { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_SetDestination(NavMeshAgent self, ref Vector3 target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_velocity(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Move(NavMeshAgent self, ref Vector3 offset);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Raycast(NavMeshAgent self, ref Vector3 targetPosition,
                                                         out NavMeshHit hit);
    }
}
