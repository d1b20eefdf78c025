using TarneEngine;

namespace TarneGame
{
    // The HUD's group of twelve effect and marker objects (9 the marker); the effect library
    // parents its banners to this section's transform.
    public class HudEffectSection : HudObjectSection
    {
        public GameObject Object1, Object2, Object3, Object4, Object5, Object6;
        public GameObject Object7, Object8, Object9, Object10, Object11, Object12;

        protected override GameObject[] Objects
        {
            get { return new[] { Object1, Object2, Object3, Object4, Object5, Object6, Object7, Object8, Object9, Object10, Object11, Object12 }; }
        }
    }
}
