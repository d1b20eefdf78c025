using TarneEngine;

namespace TarneGame
{
    // A copy of an inactive template placed under its parent (zero position, no turn, unit
    // scale) and only then activated: a widget that wakes before it has its parent makes a panel
    // of its own and is drawn apart from the screen's.
    public static class TemplateCopy
    {
        // A bare object when the template is unset.
        public static GameObject Under(GameObject template, GameObject parent)
        {
            GameObject copy = template != null ? Asleep(template) : new GameObject();
            Transform t = copy.transform;
            if (parent != null)
                t.parent = parent.transform;
            ScreenParts.Place(t, Vector3.zero);
            copy.SetActive(true);
            return copy;
        }

        // An inactive copy that has not woken. A copy of a shown original wakes as it is made, at
        // the root, and its widgets keep the panel they make there once it is parented; so a shown
        // original is hidden for the copy and shown again.
        public static GameObject Asleep(GameObject original)
        {
            bool shown = original.activeSelf;
            if (shown)
                original.SetActive(false);
            var copy = (GameObject)Object.Instantiate(original);
            if (shown)
                original.SetActive(true);
            return copy;
        }
    }
}
