// The legacy particle emitter: scripts switch its emission and the whole emitter on and off.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class ParticleEmitter : Component
    {
        // Switching emission on restarts the emitter's path at its current position.
        public extern bool emit
        {
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
