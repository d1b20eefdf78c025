using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A trigger volume that holds its area's bundles (scene pieces, props and the enemies of its
    // spawn points) while the hero is inside, and gives them back releaseDelay seconds after he
    // leaves; coming back in time keeps them. Its spawn groups are activated with it.
    public class BundleZone : MonoBehaviour
    {
        const string kLog = "bundle zone: ";

        public string[] pieceNames = new string[0];
        public GameObject[] spawnGroups = new GameObject[0];
        public List<string> kind2Names = new List<string>();
        public List<string> kind4Names = new List<string>();
        public float releaseDelay = 5f;
        public float exitTime;
        public bool releasePending;
        // Whether the hero stood inside at the last look; the trigger volume is the zone's collider.
        bool m_HeroInside;
        Collider m_Volume;
        // The enemy bundles the hold took, in the order given back: a roster that changes while
        // the hero is inside (a boss's entry drawn later) must not give back what it never took.
        readonly List<string> m_EnemyBundles = new List<string>();

        static BundleRegistry Bundles { get { return GameApp.Instance.BundleRegistry; } }

        static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world != null ? world.LocalPlayer : null;
            }
        }

        static string Key(int kind, string name)
        {
            return GameLiterals.BundleKeys.Of(Application.loadedLevelName, kind, name);
        }

        public void AcquireAll()
        {
            LocalHero hero = Hero;
            if (hero == null || hero.HasZone(gameObject))
                return;
            hero.AddZone(gameObject);
            BundleRegistry bundles = Bundles;
            foreach (string name in kind4Names)
                bundles.Acquire(Key(4, name), 4);
            foreach (string name in kind2Names)
                bundles.Acquire(Key(2, name), 2);
            foreach (string name in pieceNames)
                bundles.Acquire(Key(1, name), 1);
            foreach (GameObject go in spawnGroups)
            {
                EnemyGroupBase group = go != null ? go.GetComponent<EnemyGroupBase>() : null;
                if (group == null)
                    continue;
                group.AddMember();
                var point = group as EnemySpawnPointScript;
                if (point == null)
                    continue;
                foreach (int kind in point.GetDistinctKinds())
                {
                    foreach (string name in EnemyLiterals.ExtraBundles(kind))
                        bundles.Acquire(name, 4);
                    string main = EnemyLiterals.MainBundle(kind);
                    if (main != null)
                    {
                        bundles.Acquire(main, 5);
                        m_EnemyBundles.Add(main);
                    }
                    foreach (string name in EnemyLiterals.ExtraBundles(kind))
                        m_EnemyBundles.Add(name);
                }
            }
        }

        public void ReleaseAll()
        {
            releasePending = false;
            LocalHero hero = Hero;
            if (hero == null || !hero.HasZone(gameObject))
                return;
            hero.RemoveZone(gameObject);
            BundleRegistry bundles = Bundles;
            foreach (string name in pieceNames)
                bundles.Release(Key(1, name));
            foreach (string name in kind2Names)
                bundles.Release(Key(2, name));
            foreach (string name in kind4Names)
                bundles.Release(Key(4, name));
            foreach (GameObject go in spawnGroups)
            {
                EnemyGroupBase group = go != null ? go.GetComponent<EnemyGroupBase>() : null;
                if (group == null)
                    continue;
                group.RemoveMember();
            }
            foreach (string name in m_EnemyBundles)
                bundles.Release(name);
            m_EnemyBundles.Clear();
        }

        static bool IsHero(Collider other)
        {
            return other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer;
        }

        public void OnTriggerEnter(Collider other)
        {
            if (IsHero(other))
                Entered(other.gameObject);
        }

        public void OnTriggerExit(Collider other)
        {
            if (IsHero(other))
                Left(other.gameObject);
        }

        void Entered(GameObject hero)
        {
            m_HeroInside = true;
            Debug.Log(kLog + hero.name + " at " + hero.transform.position + " entered " + name + " at " + transform.position);
            if (releasePending)
            {
                releasePending = false;
                Bundles.RemoveWaiter(this);
            }
            else
                AcquireAll();
        }

        // A hero the ground check had to put back on the ground has not left.
        void Left(GameObject hero)
        {
            m_HeroInside = false;
            Debug.Log(kLog + hero.name + " at " + hero.transform.position + " left " + name + " at " + transform.position);
            LocalHero local = Hero;
            if (local != null && local.SnapToGround())
            {
                releasePending = true;
                exitTime = Time.time;
                Bundles.AddWaiter(this);
            }
        }

        // The physics reports no trigger between colliders that only their transforms move (the
        // hero walks by his agent or controller), so the zone also watches where he stands.
        void WatchHero()
        {
            LocalHero hero = SceneZoneProbe.Hero();
            if (hero == null || m_Volume == null)
                return;
            Vector3 p = hero.Position;
            Bounds b = m_Volume.bounds;
            Vector3 min = b.min, max = b.max;
            bool inside = p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
            if (inside && !m_HeroInside)
                Entered(hero.gameObject);
            else if (!inside && m_HeroInside)
                Left(hero.gameObject);
        }

        void Awake()
        {
            m_Volume = GetComponent<Collider>();
        }

        void Update()
        {
            WatchHero();
            if (releasePending && Time.time - exitTime > releaseDelay)
            {
                ReleaseAll();
                Bundles.RemoveWaiter(this);
            }
        }
    }
}
