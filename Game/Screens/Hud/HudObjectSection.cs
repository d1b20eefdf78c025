using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A plain show/hide group of the HUD whose objects game code switches by position (1-based).
    public abstract class HudObjectSection : MonoBehaviour
    {
        protected abstract GameObject[] Objects { get; }

        public void Show(bool visible)
        {
            foreach (GameObject go in Objects)
                WidgetTools.SetActiveState(go, visible);
        }

        // Null outside 1..count.
        public GameObject Get(int position)
        {
            GameObject[] objects = Objects;
            return position >= 1 && position <= objects.Length ? objects[position - 1] : null;
        }
    }
}
