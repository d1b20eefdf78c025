using NullReferenceException = System.NullReferenceException;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Inactive copies of one prefab under a root, handed out by position and facing and taken back
    // by age. Index i of the three lists describes copy i; a copy is idle while inactive. A copy
    // destroyed by someone else stays in the lists as a dead entry that every operation skips.
    public class ObjectPool
    {
        public List<GameObject> objects;
        public List<Transform> transforms;
        // Time.time of each copy's last spawn; 0 until spawned.
        public List<float> spawnTimes;
        public GameObject root;
        public float lifetime;
        public bool hasAnimation;
        public bool hasParticles;
        string name;

        const int kDestroyed = -1;
        const int kIdle = 0;
        const int kOut = 1;

        // Whether a copy is out, or kDestroyed for one destroyed elsewhere. The engine raises its
        // null-reference error on a destroyed object's activeSelf; catching it costs nothing while
        // no copy is destroyed, where a null check would cost an engine call per copy and frame.
        static int StateOf(GameObject copy)
        {
            try
            {
                return copy.activeSelf ? kOut : kIdle;
            }
            catch (NullReferenceException)
            {
                return kDestroyed;
            }
        }

        public void Create(string name, Object prefab, int count, float lifetime)
        {
            this.name = name;
            objects = new List<GameObject>();
            transforms = new List<Transform>();
            spawnTimes = new List<float>();
            this.lifetime = lifetime;
            root = new GameObject(name);
            root.tag = GameLiterals.Tags.Pool;
            for (int i = 0; i < count; ++i)
            {
                var copy = Object.Instantiate(prefab) as GameObject;
                if (copy == null)
                    continue;
                Add(copy);
                copy.SetActive(false);
            }
        }

        void Add(GameObject copy)
        {
            objects.Add(copy);
            transforms.Add(copy.transform);
            spawnTimes.Add(0f);
            copy.SetActive(false);
            copy.transform.parent = root.transform;
            hasAnimation |= copy.GetComponent<Animation>() != null;
            hasParticles |= copy.GetComponent<ParticleEmitter>() != null;
        }

        // The first idle copy, or a new copy of the first live one when all are out; null, with the
        // error logged, when the pool has no live copy to make one from.
        public GameObject Spawn(Vector3 position, Vector3 direction, Quaternion rotation)
        {
            int chosen = -1;
            int firstLive = -1;
            for (int i = 0; i < objects.Count; ++i)
            {
                int state = StateOf(objects[i]);
                if (state == kDestroyed)
                    continue;
                if (firstLive < 0)
                    firstLive = i;
                if (state == kIdle)
                {
                    chosen = i;
                    break;
                }
            }
            if (chosen < 0)
            {
                if (firstLive < 0)
                {
                    Debug.LogError("object pool " + name + " has no copy to spawn");
                    return null;
                }
                GameObject first = objects[firstLive];
                var grown = (GameObject)Object.Instantiate(first);
                grown.name = first.name;
                Add(grown);
                chosen = objects.Count - 1;
            }
            Transform place = transforms[chosen];
            place.position = position;
            if (direction != Vector3.zero)
                place.rotation = Quaternion.LookRotation(direction);
            if (rotation != Quaternion.identity)
                place.rotation = rotation;
            objects[chosen].SetActive(true);
            spawnTimes[chosen] = Time.time;
            return objects[chosen];
        }

        // The first idle copy placed as Spawn places it, or null when every copy is out: the pools
        // of per-shot effects skip the effect rather than grow.
        public GameObject SpawnIdle(Vector3 position, Vector3 direction, Quaternion rotation)
        {
            if (objects == null)
                return null;
            for (int i = 0; i < objects.Count; ++i)
                if (StateOf(objects[i]) == kIdle)
                    return Spawn(position, direction, rotation);
            return null;
        }

        // Leaves the copy where it is in the hierarchy.
        public void Despawn(GameObject copy)
        {
            copy.SetActive(false);
        }

        public void RecycleExpired()
        {
            if (objects == null)
                return;
            float now = Time.time;
            for (int i = 0; i < objects.Count; ++i)
            {
                if (StateOf(objects[i]) == kOut && now - spawnTimes[i] > lifetime)
                    Recycle(i);
            }
        }

        public void RecycleAll()
        {
            if (objects == null)
                return;
            for (int i = 0; i < objects.Count; ++i)
            {
                if (StateOf(objects[i]) == kOut)
                    Recycle(i);
            }
        }

        void Recycle(int i)
        {
            transforms[i].parent = root.transform;
            objects[i].SetActive(false);
        }

        public void KeepAcrossScenes()
        {
            Object.DontDestroyOnLoad(root);
            if (objects == null)
                return;
            foreach (GameObject copy in objects)
            {
                if (StateOf(copy) != kDestroyed)
                    Object.DontDestroyOnLoad(copy);
            }
        }

        // The lists keep their entries; copies parented to the root go with it.
        public void DestroyRoot()
        {
            if (root != null)
                Object.Destroy(root);
        }
    }
}
