using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class LoadingOverlay : MonoBehaviour
    {
        public bool shown = true;

        // The live overlay, and what the last Show handed it: at most one overlay at a time.
        public static LoadingOverlay Current;
        public static object First;
        public static object Second;
        public static bool Flag;

        // Nothing while an overlay exists or either object is missing.
        public static void Show(object first, object second, bool flag)
        {
            if (Current != null || first == null || second == null)
                return;
            First = first;
            Second = second;
            Flag = flag;
            Current = new GameObject("LoadingOverlay").AddComponent<LoadingOverlay>();
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
        }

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
