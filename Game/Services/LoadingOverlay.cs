using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class LoadingOverlay : MonoBehaviour
    {
        public bool shown = true;

        public void Hide()
        {
            shown = false;
            gameObject.SetActive(false);
        }

        public void HideAfterDelay()
        {
            StartCoroutine(new OverlayHideRoutine(this));
        }
    }
}
