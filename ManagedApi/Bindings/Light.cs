// A light of the scene. Its settings are written through the engine's light, which clamps them
// (intensity into 0..8, range at least 0, spot angle into 1..179) and drops a cookie of the wrong
// kind; only the colour reads back.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public enum LightType
    {
        Spot = 0,
        Directional = 1,
        Point = 2,
        Area = 3,
    }

    public partial class Light : Behaviour
    {
        public extern LightType type { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Authored in gamma space.
        public Color color
        {
            get { Color value; INTERNAL_get_color(out value); return value; }
            set { INTERNAL_set_color(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_color(ref Color value);

        public extern float intensity { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float shadowStrength { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float range { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Degrees.
        public extern float spotAngle { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Texture cookie { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Flare flare { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
