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
                        bundles.Acquire(main, 5);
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
                var point = group as EnemySpawnPointScript;
                if (point == null)
                    continue;
                foreach (int kind in point.GetDistinctKinds())
                {
                    string main = EnemyLiterals.MainBundle(kind);
                    if (main != null)
                        bundles.Release(main);
                    foreach (string name in EnemyLiterals.ExtraBundles(kind))
                        bundles.Release(name);
                }
            }
        }

        static bool IsHero(Collider other)
        {
            return other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer;
        }

        public void OnTriggerEnter(Collider other)
        {
            if (!IsHero(other))
                return;
            Debug.Log(kLog + other.gameObject.name + " at " + other.transform.position + " entered " + name + " at " + transform.position);
            if (releasePending)
            {
                releasePending = false;
                Bundles.RemoveWaiter(this);
            }
            else
                AcquireAll();
        }

        // A hero the ground check had to put back on the ground has not left.
        public void OnTriggerExit(Collider other)
        {
            if (!IsHero(other))
                return;
            Debug.Log(kLog + other.gameObject.name + " at " + other.transform.position + " left " + name + " at " + transform.position);
            LocalHero hero = Hero;
            if (hero != null && hero.SnapToGround())
            {
                releasePending = true;
                exitTime = Time.time;
                Bundles.AddWaiter(this);
            }
        }

        void Update()
        {
            if (releasePending && Time.time - exitTime > releaseDelay)
            {
                ReleaseAll();
                Bundles.RemoveWaiter(this);
            }
        }
    }
}
