using TarneEngine;

namespace TarneGame
{
    // A zone of the scene whose content is shown while the hero is near: activating it shows its
    // children and enters it in the hero's active zones, deactivating does the reverse.
    public class SceneZone : MonoBehaviour
    {
        public static void Activate(GameObject zone, LocalHero hero)
        {
            SetContent(zone, true);
            hero.AddZone(zone);
        }

        public static void Deactivate(GameObject zone, LocalHero hero)
        {
            if (zone != null)
                SetContent(zone, false);
            hero.RemoveZone(zone);
        }

        static void SetContent(GameObject zone, bool shown)
        {
            Transform t = zone.transform;
            for (int i = 0; i < t.childCount; ++i)
                t.GetChild(i).gameObject.SetActive(shown);
        }
    }
}
