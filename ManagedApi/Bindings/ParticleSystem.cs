// The particle system: simulation on demand.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class ParticleSystem : Component
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_Simulate(float t, bool restart);
    }
}
