// The scene's fog, ambient light, halo and flare strength and skybox. Every member writes the
// scene's render settings; without a loaded scene nothing happens.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class RenderSettings
    {
        public static extern bool fog { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public static Color fogColor
        {
            set { INTERNAL_set_fogColor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_fogColor(ref Color value);

        // Kept in 0..1 when the settings load.
        public static extern float fogDensity { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public static Color ambientLight
        {
            set { INTERNAL_set_ambientLight(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_ambientLight(ref Color value);

        public static extern float haloStrength { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern float flareStrength { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Null draws no skybox for cameras without their own.
        public static extern Material skybox { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
