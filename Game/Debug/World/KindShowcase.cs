using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Brings one enemy of each kind 0-12 in turn against the hero: the drone over a special marker
    // as a wave brings it,
    // the others at the ordinary markers in turn, each with its kind's bundles and its table row,
    // the authority, engaged on the hero. Every state change of the current one is logged as
    // "kind NAME: STATE"; when it is gone (dead or removed) the next kind comes.
    public class KindShowcase : MonoBehaviour
    {
        public const int KindCount = 13;
        const byte kGroup = 250;

        // -1 before the first; KindCount once every kind has had its turn.
        public int kind = -1;
        // Null between turns; not yet spawned while its bundles load.
        public Enemy current;
        public bool spawned;
        // The states the current enemy has been in, by name, in order.
        public readonly List<string> states = new List<string>();
        EnemyState m_Logged;
        string m_Bundle;
        EnemyGroupBase m_Group;

        public bool Done { get { return kind >= KindCount; } }

        void Start()
        {
            if (FindObjectOfType(typeof(BackgroundBundleLoader)) == null)
                gameObject.AddComponent<BackgroundBundleLoader>();
            m_Group = gameObject.AddComponent<EnemyGroupBase>();
            m_Group.groupId = kGroup;
            // The showcase brings its kinds one at a time: the Arena's own waves stay held meanwhile.
            var waves = (BattleWaveManager)FindObjectOfType(typeof(BattleWaveManager));
            if (waves != null)
                waves.HoldSpawning();
        }

        void Update()
        {
            if (Done)
                return;
            if (current == null)
            {
                Bring(kind + 1);
                return;
            }
            if (!spawned)
            {
                if (current.AreAssetsReady())
                    Enter();
                return;
            }
            Log();
            if (!current.isActive || current.state == Enemy.RemovedState || current.state == Enemy.DeadState && current.transform == null)
                Finish();
        }

        void Bring(int next)
        {
            kind = next;
            if (Done)
                return;
            Enemy e = Make(kind, kGroup, MarkerFor(kind));
            if (e == null)
            {
                Debug.LogError("kind showcase: no enemy of kind " + kind);
                return;
            }
            // As the Arena's waves bring it: the drone then closes in before its first attack.
            if (kind == (int)EnemyType.Drone)
                e.spawnMode = 2;
            e.InitCombatDefaults();
            e.isAuthority = true;
            e.group = m_Group;
            m_Bundle = EnemyLiterals.MainBundle(kind);
            if (m_Bundle != null)
                GameApp.Instance.BundleRegistry.Acquire(m_Bundle, 5);
            current = e;
            spawned = false;
            states.Clear();
            m_Logged = null;
        }

        void Enter()
        {
            Enemy e = current;
            e.Spawn();
            if (e.transform == null)
            {
                Finish();
                return;
            }
            GameApp.Instance.GetWorldState().AddSceneUnit(e);
            m_Group.activeEnemies.Add(e);
            spawned = true;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (hero != null)
            {
                e.localPlayer = hero;
                e.EngageTarget(hero);
            }
            Log();
        }

        void Finish()
        {
            if (m_Bundle != null)
                GameApp.Instance.BundleRegistry.Release(m_Bundle);
            m_Group.activeEnemies.Remove(current);
            current = null;
            spawned = false;
        }

        void Log()
        {
            if (current.state == m_Logged)
                return;
            m_Logged = current.state;
            string name = NameOf(current.state);
            states.Add(name);
            FlowLog.Write("kind " + (EnemyType)kind + ": " + name);
        }

        // The drone flies over the pit's special markers; the others come from the ordinary marker
        // nearest the hero, so that each meets him at once.
        Vector3 MarkerFor(int k)
        {
            GameObject[] markers = GameObject.FindGameObjectsWithTag(k == (int)EnemyType.Drone ? TagNames.battleSpawnB : TagNames.battleSpawnA);
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            Vector3 from = hero != null && hero.transform != null ? hero.transform.position : transform.position;
            Vector3 best = transform.position;
            float nearest = float.MaxValue;
            foreach (GameObject m in markers)
            {
                float d = (m.transform.position - from).sqrMagnitude;
                if (d < nearest)
                {
                    nearest = d;
                    best = m.transform.position;
                }
            }
            return best;
        }

        // An enemy of the kind with its table row, named as a member of the group, at level 1; null
        // when the kind has no row.
        public static Enemy Make(int kind, byte group, Vector3 at)
        {
            EnemyConfig row = RowOf(kind);
            Enemy e = row != null ? WorldState.CreateEnemy(kind) : null;
            if (e == null)
                return null;
            e.enemyType = kind;
            e.configId = row.id;
            e.level = 1;
            e.spawnIndex = group;
            e.memberIndex = (byte)kind;
            e.unitName = EnemyLiterals.UnitNamePrefix + group + EnemyLiterals.UnitNameSeparator + kind;
            e.spawnPosition = at;
            return e;
        }

        static EnemyConfig RowOf(int k)
        {
            foreach (EnemyConfig c in GameConfig.Instance.enemiesById.Values)
            {
                try
                {
                    if ((int)System.Enum.Parse(typeof(EnemyType), c.typeName ?? "", true) == k)
                        return c;
                }
                catch (System.ArgumentException)
                {
                }
            }
            return null;
        }

        public static string NameOf(EnemyState state)
        {
            return Bot.KindStates.NameOf(state);
        }
    }
}
