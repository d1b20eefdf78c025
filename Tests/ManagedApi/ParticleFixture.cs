using System.Runtime.CompilerServices;

namespace TarneEngine.TestSupport
{
    // What the engine's particle components hold.
    public static class ParticleFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Time(ParticleSystem system);
        // Bit 0 emit, bit 1 enabled.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int EmitterState(ParticleEmitter emitter);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float EmitterPositionX(ParticleEmitter emitter);
        // The frame's legacy particle step at the time manager's delta.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UpdateLegacy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Count(ParticleEmitter emitter);
    }
}
