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
            GameObject copy;
            if (template != null)
            {
                copy = (GameObject)Object.Instantiate(template);
                copy.SetActive(false);
            }
            else
                copy = new GameObject();
            Transform t = copy.transform;
            if (parent != null)
                t.parent = parent.transform;
            ScreenParts.Place(t, Vector3.zero);
            copy.SetActive(true);
            return copy;
        }
    }
}
