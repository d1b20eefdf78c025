// Internal calls of RenderSettings whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class RenderSettings
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_fog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_fogColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_fogDensity();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_ambientLight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_haloStrength();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_flareStrength();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_skybox();
    }
}
