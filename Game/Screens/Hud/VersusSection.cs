using TarneEngine;

namespace TarneGame
{
    // The versus panels' section: the copy the HUD root makes in versus play, its two halves shown
    // and hidden as one.
    public class VersusSection : MonoBehaviour
    {
        public GameObject First;
        public GameObject Second;
        VersusPointsPanel pointsPanel;
        bool searched;

        // The section's points panel, which the HUD refreshes each frame; none in a section
        // without one.
        public VersusPointsPanel PointsPanel
        {
            get
            {
                if (!searched)
                {
                    VersusPointsPanel[] found = GetComponentsInChildren<VersusPointsPanel>(true);
                    pointsPanel = found.Length > 0 ? found[0] : null;
                    searched = true;
                }
                return pointsPanel;
            }
        }

        public void Show(bool visible)
        {
            if (First != null)
                First.SetActive(visible);
            if (Second != null)
                Second.SetActive(visible);
        }
    }
}
