using TarneEngine;

namespace TarneGame
{
    // Two HUD objects shown and hidden together.
    public class HudSectionPair : MonoBehaviour
    {
        public GameObject First;
        public GameObject Second;

        public void Show(bool visible)
        {
            if (First != null)
                First.SetActiveRecursively(visible);
            if (Second != null)
                Second.SetActiveRecursively(visible);
        }
    }
}
