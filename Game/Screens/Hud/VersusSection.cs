using TarneEngine;

namespace TarneGame
{
    // The versus panels' section: the copy the HUD root makes in versus play, its two halves shown
    // and hidden as one.
    public class VersusSection : MonoBehaviour
    {
        public GameObject First;
        public GameObject Second;

        public void Show(bool visible)
        {
            if (First != null)
                First.SetActive(visible);
            if (Second != null)
                Second.SetActive(visible);
        }
    }
}
