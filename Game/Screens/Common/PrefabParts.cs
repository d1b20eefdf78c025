using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The parts of a prefab found by name, for components whose content names them.
    public static class PrefabParts
    {
        public static GameObject Child(GameObject root, string name)
        {
            Transform found = WidgetTools.FindChild(root.transform, name);
            return found != null ? found.gameObject : null;
        }
    }
}
