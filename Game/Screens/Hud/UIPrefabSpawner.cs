using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Puts a highlight frame (kinds 1-3) over the largest widget under a parent, sized to it plus a
    // margin, and removes such frames. Plain singleton: every piece of work is on the caller's objects.
    public class UIPrefabSpawner
    {
        const int kFirstKind = 1;
        const int kLastKind = 3;
        const float kDefaultDepthOffset = -1f;
        const string kLog = "frames: ";

        static UIPrefabSpawner sInstance;

        // The frames' folder and file-name stem: "<stem>/<variant>/<stem><kind>".
        public string prefabStem = GameLiterals.HudWidgets.FramePrefab;

        public static UIPrefabSpawner Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new UIPrefabSpawner();
                return sInstance;
            }
        }

        public static bool IsValidKind(int kind)
        {
            return kind >= kFirstKind && kind <= kLastKind;
        }

        public GameObject SpawnDefault(GameObject parent, int kind)
        {
            return Spawn(parent, Vector2.zero, kDefaultDepthOffset, kind);
        }

        public GameObject Spawn(GameObject parent, Vector2 margin, int kind)
        {
            return Spawn(parent, margin, kDefaultDepthOffset, kind);
        }

        public GameObject Spawn(GameObject parent, float depthOffset, int kind)
        {
            return Spawn(parent, Vector2.zero, depthOffset, kind);
        }

        public GameObject Spawn(GameObject parent)
        {
            return Spawn(parent, Vector2.zero, kDefaultDepthOffset, kFirstKind);
        }

        public GameObject Spawn(GameObject parent, Vector2 margin)
        {
            return Spawn(parent, margin, kDefaultDepthOffset, kFirstKind);
        }

        public GameObject Spawn(GameObject parent, float depthOffset)
        {
            return Spawn(parent, Vector2.zero, depthOffset, kFirstKind);
        }

        public GameObject Spawn(GameObject parent, Vector2 margin, float depthOffset)
        {
            return Spawn(parent, margin, depthOffset, kFirstKind);
        }

        // Null for a kind outside 1-3, and for a kind whose prefab is missing or is no frame (the
        // copy is destroyed then: a frame without its widget would sit unfitted over the screen).
        public GameObject Spawn(GameObject parent, Vector2 margin, float depthOffset, int kind)
        {
            if (!IsValidKind(kind))
            {
                Debug.Log(kLog + "kind " + kind + " is no frame kind");
                return null;
            }
            GameObject prefab = ResourceLoader.LoadLocalized(prefabStem, prefabStem + kind);
            if (prefab == null)
            {
                Debug.LogWarning(kLog + "no prefab for kind " + kind);
                return null;
            }
            var copy = Object.Instantiate(prefab) as GameObject;
            SpawnedFrame frame = copy != null ? copy.GetComponent<SpawnedFrame>() : null;
            if (frame == null || frame.widget == null)
            {
                Debug.LogWarning(kLog + "the prefab of kind " + kind + " is no frame");
                if (copy != null)
                    Object.Destroy(copy);
                return null;
            }
            UiWidget target = parent != null ? FindLargestWidget(parent) : null;
            if (target != null)
                Fit(frame.widget, target, margin, depthOffset);
            Transform root = copy.transform;
            if (parent != null)
                root.parent = parent.transform;
            ScreenParts.Place(root, Vector3.zero);
            // The copy's own panel goes: its widgets join the screen's panel above.
            UiPanel own = copy.GetComponent<UiPanel>();
            if (own != null)
                Object.Destroy(own);
            return copy;
        }

        // The frame takes the target's pivot, angles, place (pushed out by half the margin on the
        // pivot's edges, in front by the depth offset) and size grown by the margin.
        static void Fit(UiWidget widget, UiWidget target, Vector2 margin, float depthOffset)
        {
            widget.pivot = target.pivot;
            int p = (int)target.pivot;
            int row = p / 3;
            int column = p % 3;
            float dx = column != 1 ? margin.x / 2f : 0f;
            float dy = row != 1 ? margin.y / 2f : 0f;
            Transform from = target.cachedTransform;
            Transform to = widget.cachedTransform;
            Vector3 at = from.localPosition;
            to.localPosition = new Vector3(at.x + dx, at.y + dy, at.z + depthOffset);
            to.localEulerAngles = from.localEulerAngles;
            Vector3 size = from.localScale;
            to.localScale = new Vector3(size.x + margin.x, size.y + margin.y, size.z);
        }

        public void DestroyChildren(GameObject parent)
        {
            if (parent == null)
                return;
            foreach (SpawnedFrame frame in parent.GetComponentsInChildren<SpawnedFrame>())
                Object.Destroy(frame.gameObject);
        }

        // The widget of the largest positive area (local scale x × y) under the parent, the first on
        // equal areas; a frame's own widget never counts.
        public UiWidget FindLargestWidget(GameObject parent)
        {
            UiWidget result = null;
            float best = 0f;
            foreach (Transform t in parent.GetComponentsInChildren<Transform>())
            {
                Vector3 scale = t.localScale;
                float area = scale.x * scale.y;
                if (!(best < area))
                    continue;
                UiWidget widget = t.GetComponent<UiWidget>();
                if (widget == null || t.parent == null || t.parent.GetComponent<SpawnedFrame>() != null)
                    continue;
                result = widget;
                best = area;
            }
            return result;
        }
    }
}
