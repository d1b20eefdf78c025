using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A debug button that alternates between loading a prefab's assets (an inactive copy) and
    // releasing them with the copy.
    public class DebugSpawner : MonoBehaviour
    {
        const string kCaption = "Spawn";
        public const string PrefabPath = "Effects/Effect0";

        public readonly List<GameObject> spawned = new List<GameObject>();

        void OnGUI()
        {
            if (GUI.Button(new Rect(0, 0, 100, 100), kCaption))
                Press();
        }

        public void Press()
        {
            if (spawned.Count > 0)
            {
                for (int i = 0; i < spawned.Count; ++i)
                {
                    SceneUtil.DestroyWithAssets(spawned[i]);
                    spawned[i] = null;
                }
                spawned.Clear();
                Debug.Log("debug: released the spawned objects");
                return;
            }
            var prefab = Resources.Load(PrefabPath) as GameObject;
            if (prefab == null)
                return;
            var copy = (GameObject)Instantiate(prefab);
            copy.SetActiveRecursively(false);
            spawned.Add(copy);
        }
    }
}
