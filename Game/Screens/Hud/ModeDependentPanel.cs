using TarneEngine;

namespace TarneGame
{
    // A closable element whose content swaps on map levels and in the listed scenes (44, 45, 47,
    // 48): the alternate item instead of the four normal ones.
    public class ModeDependentPanel : TappableElement
    {
        public GameObject normalItem1;
        public GameObject normalItem2;
        public GameObject normalItem3;
        public GameObject normalItem4;
        public GameObject alternateItem;

        protected override void Open()
        {
            base.Open();
            WorldState world = GameApp.Instance.worldState;
            bool alternate = MapProgressTracker.IsCurrentLevelMapLevel() || (world != null && world.InLevelSetA());
            SetActive(normalItem1, !alternate);
            SetActive(normalItem2, !alternate);
            SetActive(normalItem3, !alternate);
            SetActive(normalItem4, !alternate);
            SetActive(alternateItem, alternate);
        }

        static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }
    }
}
