using TarneEngine;

namespace TarneGame
{
    // The HUD's panel for the weapon's view mode: the first object shows outside the mode, the
    // view mode hides it; leaving the mode hides the second and shows the first again. Either
    // may be null.
    public class ViewPanel : MonoBehaviour
    {
        // The HUD's panel, or null without one.
        public static ViewPanel Current;

        public GameObject first;
        public GameObject second;

        void OnEnable()
        {
            Current = this;
        }

        void OnDisable()
        {
            if (Current == this)
                Current = null;
        }

        public void EnterViewMode()
        {
            if (first != null)
                first.SetActive(false);
        }

        public void LeaveViewMode()
        {
            if (second != null)
                second.SetActive(false);
            if (first != null)
                first.SetActive(true);
        }
    }
}
