using TarneEngine;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame
{
    // The lobby's hand layout: copies of prefabs under a parent, placed with identity rotation and
    // unit scale, sized by a child's scale, and their colliders fitted to their widgets.
    public static class ScreenParts
    {
        // A copy of the prefab under the parent, on its layer, at the parent's origin; null (logged)
        // without a prefab.
        public static GameObject AddChild(GameObject parent, GameObject prefab, string name)
        {
            if (prefab == null)
            {
                Debug.LogWarning("screen: no prefab for \"" + name + "\"");
                return null;
            }
            // Woken under its parent, so that its widgets join the parent's panel.
            bool active = prefab.activeSelf;
            GameObject copy = TemplateCopy.Asleep(prefab);
            copy.name = name;
            if (parent != null)
            {
                Transform t = copy.transform;
                t.parent = parent.transform;
                t.localPosition = Vector3.zero;
                t.localRotation = Quaternion.identity;
                t.localScale = Vector3.one;
                copy.layer = parent.layer;
            }
            copy.SetActive(active);
            return copy;
        }

        public static void Place(Transform t, Vector3 localPosition)
        {
            t.localPosition = localPosition;
            t.localRotation = Quaternion.identity;
            t.localScale = Vector3.one;
        }

        // The local y scale of a direct child (a sliced background sized by its scale); 0 without it.
        public static float ChildHeight(Transform parent, string child)
        {
            Transform found = parent.Find(child);
            return found != null ? found.localScale.y : 0f;
        }

        // The object's box collider around its widgets, centred in z with a unit of depth (the
        // physics refuses a box without thickness); left as it is while there is nothing to fit.
        public static void FitCollider(GameObject go)
        {
            FitCollider(go.GetComponent<Collider>() as BoxCollider);
        }

        public static void FitCollider(BoxCollider box)
        {
            if (box == null)
                return;
            Transform t = box.transform;
            Bounds bounds = WidgetTools.CalculateRelativeWidgetBounds(t, t);
            if (bounds.size.x <= 0f || bounds.size.y <= 0f)
                return;
            box.center = new Vector3(bounds.center.x, bounds.center.y, 0f);
            box.size = new Vector3(bounds.size.x, bounds.size.y, 1f);
        }

        // A full-screen input blocker.
        public static void FillScreen(BoxCollider box)
        {
            if (box == null)
                return;
            box.center = Vector3.zero;
            box.size = new Vector3(Screen.width, Screen.height, 1f);
        }
    }
}
