using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Receives the strip's expand message on its own object and shows or hides the expanded view:
    // the strip sends it once as it opens and once as it closes.
    public class ScreenTabsExpander : MonoBehaviour
    {
        void OnTabsExpand()
        {
            ScreenTabs strip = GetComponent<ScreenTabs>();
            if (strip == null || strip.ExpandedView == null)
                return;
            bool shown = !strip.ExpandedView.activeSelf;
            WidgetTools.SetActiveState(strip.ExpandedView, shown);
            WidgetTools.SetActiveState(strip.ExpandedExtra, shown);
        }
    }
}
