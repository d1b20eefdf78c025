using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Stands in for the versus panels' section: the copy the HUD root makes in versus play, shown
    // and hidden as one.
    public class VersusSection : MonoBehaviour
    {
        public void Show(bool visible)
        {
            for (int i = 0; i < transform.childCount; ++i)
                WidgetTools.SetActiveState(transform.GetChild(i).gameObject, visible);
        }
    }
}
