using TarneEngine;

namespace TarneGame
{
    // The test level ArenaStress: the Arena's ground with no waves, a crowd of Wanted enemies of
    // eight kinds in turn, each with its kind's bundle and table row, the authority, engaged on the
    // hero, who fights them beside two of his summons, a ranged and a support one. Nobody leaves
    // the fight: the enemies and the summons stand on more health than a profile's shots take and
    // the hero is healed each frame; an enemy that leaves play all the same is replaced, so the
    // crowd stays whole for as long as the profile runs.
    public class ArenaStress : MonoBehaviour
    {
        public static ArenaStress Current;
        // Set before the level loads; at most kMostEnemies.
        public static int Wanted = 10;
        public const int kMostEnemies = 200;

        // Of the wave manager's and the showcase's groups apart.
        const byte kGroup = 240;
        const int kHealth = 1 << 28;
        // Enemies brought in one frame: a crowd of 100 enters in ten frames.
        const int kPerFrame = 10;
        // Columns of the crowd's grid over the Arena's northern ground, 2 m apart.
        const int kColumns = 17;

        static readonly EnemyType[] kKinds = {
            EnemyType.Charger, EnemyType.Trooper, EnemyType.Smasher, EnemyType.Berserker,
            EnemyType.RapidTrooper, EnemyType.ShotgunTrooper, EnemyType.Knight, EnemyType.Grenadier,
        };

        Enemy[] m_Crowd;
        // Per slot: the enemy is in play (its model made); false while its bundle loads.
        bool[] m_Entered;
        EnemyConfig[] m_Rows;
        string[] m_Bundles;
        EnemyGroupBase m_Group;
        public readonly SummonAlly[] summons = new SummonAlly[2];

        void Start()
        {
            int wanted = Mathf.Clamp(Wanted, 1, kMostEnemies);
            m_Crowd = new Enemy[wanted];
            m_Entered = new bool[wanted];
            m_Group = gameObject.AddComponent<EnemyGroupBase>();
            m_Group.groupId = kGroup;
            m_Rows = new EnemyConfig[kKinds.Length];
            m_Bundles = new string[kKinds.Length];
            for (int k = 0; k < kKinds.Length; ++k)
            {
                m_Rows[k] = KindRow((int)kKinds[k]);
                m_Bundles[k] = EnemyLiterals.MainBundle((int)kKinds[k]);
                if (m_Rows[k] == null || m_Bundles[k] == null)
                    Debug.LogError("arena stress: kind " + kKinds[k] + " has no table row or model bundle");
                else
                    GameApp.Instance.BundleRegistry.Acquire(m_Bundles[k], 5);
            }
            Current = this;
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
            if (m_Bundles == null)
                return;
            foreach (string bundle in m_Bundles)
                if (bundle != null)
                    GameApp.Instance.BundleRegistry.Release(bundle);
        }

        public int Standing()
        {
            int n = 0;
            if (m_Crowd != null)
                for (int slot = 0; slot < m_Crowd.Length; ++slot)
                    if (m_Entered[slot] && m_Crowd[slot].IsInPlay())
                        ++n;
            return n;
        }

        void Update()
        {
            GameApp app = GameApp.Instance;
            LocalHero hero = app.worldState.LocalPlayer;
            if (app.levelContext == null || hero == null || hero.transform == null)
                return;
            hero.Health = hero.maxHealth;
            if (summons[0] == null)
            {
                summons[0] = Summon(hero, 0, -3f);
                summons[1] = Summon(hero, 1, 3f);
            }
            int brought = 0;
            for (int slot = 0; slot < m_Crowd.Length && brought < kPerFrame; ++slot)
            {
                Enemy e = m_Crowd[slot];
                if (e != null && !m_Entered[slot])
                {
                    if (e.AreAssetsReady())
                        Enter(slot, hero);
                }
                else if (e == null || !e.IsInPlay() || e.transform == null)
                {
                    Leave(slot);
                    Bring(slot);
                    ++brought;
                }
            }
        }

        void Bring(int slot)
        {
            int k = slot % kKinds.Length;
            if (m_Rows[k] == null || m_Bundles[k] == null)
                return;
            int kind = (int)kKinds[k];
            Enemy e = WorldState.CreateEnemy(kind);
            if (e == null)
                return;
            e.enemyType = kind;
            e.configId = m_Rows[k].id;
            e.level = 1;
            e.spawnIndex = kGroup;
            e.memberIndex = (byte)slot;
            e.unitName = EnemyLiterals.UnitNamePrefix + kGroup + EnemyLiterals.UnitNameSeparator + slot;
            e.spawnPosition = new Vector3(-16f + 2f * (slot % kColumns), 0f, 6f + 2f * (slot / kColumns % 6));
            e.InitCombatDefaults();
            e.isAuthority = true;
            e.group = m_Group;
            m_Crowd[slot] = e;
            m_Entered[slot] = false;
        }

        void Enter(int slot, LocalHero hero)
        {
            Enemy e = m_Crowd[slot];
            e.Spawn();
            if (e.transform == null)
            {
                m_Crowd[slot] = null;
                return;
            }
            e.maxHealth = kHealth;
            e.Health = kHealth;
            GameApp.Instance.GetWorldState().AddSceneUnit(e);
            m_Group.activeEnemies.Add(e);
            e.localPlayer = hero;
            e.EngageTarget(hero);
            m_Entered[slot] = true;
        }

        void Leave(int slot)
        {
            Enemy e = m_Crowd[slot];
            if (e == null)
                return;
            m_Group.activeEnemies.Remove(e);
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.UnregisterEnemy(e.unitName);
            e.Despawn();
            m_Crowd[slot] = null;
        }

        // A summon as the summon skill places it, `side` metres beside the place 3 m ahead of the hero.
        static SummonAlly Summon(LocalHero hero, byte kind, float side)
        {
            SummonAlly summon = SummonSkill.Create(kind);
            LevelContext context = GameApp.Instance.levelContext;
            Transform at = hero.transform;
            summon.SummonIndex = context.ReportUnitsOnline();
            summon.Level = (byte)Mathf.Max(1, GameApp.Instance.playerData.record.level);
            summon.Lifetime = float.MaxValue;
            summon.maxHealth = kHealth;
            summon.Health = kHealth;
            summon.MaxShield = summon.Level * 200;
            summon.ValuePool = summon.MaxShield;
            summon.valueRegen = 20;
            summon.IsLocal = true;
            summon.SetOwner(hero);
            summon.SpawnPosition = at.position + 3f * at.forward + side * at.right;
            summon.SpawnRotation = Quaternion.LookRotation(at.forward);
            summon.Spawn();
            FlowLog.Write("arena stress: summon " + kind + " placed");
            return summon;
        }

        static EnemyConfig KindRow(int kind)
        {
            foreach (EnemyConfig c in GameConfig.Instance.enemiesById.Values)
                if (GameConfig.TypeNamed(c.typeName) == kind)
                    return c;
            return null;
        }
    }
}
