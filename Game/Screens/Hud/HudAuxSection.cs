using TarneEngine;

namespace TarneGame
{
    // The HUD's auxiliary group of three objects.
    public class HudAuxSection : HudObjectSection
    {
        public GameObject Object1;
        public GameObject Object2;
        public GameObject Object3;

        protected override GameObject[] Objects { get { return new[] { Object1, Object2, Object3 }; } }
    }
}
