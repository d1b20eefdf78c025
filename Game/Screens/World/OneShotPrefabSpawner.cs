using TarneEngine;

namespace TarneGame
{
    // Puts one copy of a fixed prefab under its parent, and plays an effect, on the first trigger
    // after each enabling; later triggers do nothing. A missing prefab counts as spawned.
    public class OneShotPrefabSpawner : MonoBehaviour
    {
        public GameObject Parent;
        // May be null.
        public Animation Effect;
        public bool Spawned;

        void OnEnable()
        {
            Spawned = false;
        }

        // The argument of the engine's or the kit's message is not used.
        public void Trigger(object ignored)
        {
            if (Spawned)
                return;
            Spawned = true;
            var prefab = Resources.Load(GameLiterals.ResourcePaths.OneShotPrefab) as GameObject;
            var spawned = prefab != null ? Instantiate(prefab) as GameObject : null;
            if (spawned == null)
                return;
            Transform t = spawned.transform;
            t.parent = Parent != null ? Parent.transform : null;
            t.localPosition = Vector3.zero;
            t.localEulerAngles = Vector3.zero;
            t.localScale = Vector3.one;
            if (Effect != null)
                Effect.Play();
            FlowLog.Write("world: " + name + " spawned " + spawned.name);
        }
    }
}
