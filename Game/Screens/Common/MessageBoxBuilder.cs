using TarneEngine;

namespace TarneGame
{
    // Puts the message box prefab (GameLiterals.ResourcePaths.MessageBox) on a UI root of a screen's
    // own; the game's persistent root includes it. Seven panels over a full-screen blocker each
    // (kind 2, and 1 and 5 alike: one "OK" button of value 0; kind 3, and 6, an invitation's
    // question: "Yes" 0 and "No" 1; kind 4: none; kind 7: "OK" with a countdown that answers it),
    // in a panel of its own above the root's screens.
    public static class MessageBoxBuilder
    {
        public const int PanelCount = 7;
        public const int TimedKind = 7;

        public static MessageBox Build(KitBuilder kit)
        {
            return Build(kit.root);
        }

        // Null, logged, when the prefab is missing or is no message box.
        public static MessageBox Build(GameObject root)
        {
            var prefab = Resources.Load(GameLiterals.ResourcePaths.MessageBox) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("MessageBoxBuilder: no prefab at " + GameLiterals.ResourcePaths.MessageBox);
                return null;
            }
            var go = (GameObject)Object.Instantiate(prefab);
            go.name = prefab.name;
            // The prefab's own place under the root: nearer the camera than the screens, so that
            // the blockers win the touches the screens' colliders would tie with.
            Transform t = go.transform;
            t.parent = root.transform;
            t.localPosition = prefab.transform.localPosition;
            t.localRotation = Quaternion.identity;
            t.localScale = Vector3.one;
            MessageBox box = go.GetComponent<MessageBox>();
            if (box == null)
                Debug.LogError("MessageBoxBuilder: " + GameLiterals.ResourcePaths.MessageBox + " has no MessageBox");
            return box;
        }
    }
}
