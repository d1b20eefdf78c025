using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The group that makes its own enemies from its entries, filled by the level set-up. Its first
    // activation creates them in the world tables (once per scene: later activations reuse the
    // survivors at full health) and brings them into play one per frame as their bundles arrive;
    // the last deactivation despawns them.
    public class EnemySpawnPointScript : EnemyGroupBase
    {
        const string kLog = "spawn point: ";

        public List<EnemySpawnEntry> entries = new List<EnemySpawnEntry>();
        public List<Enemy> pendingEnemies = new List<Enemy>();
        // Boss enemies placed so far in the current spawn: their place on the spread pattern.
        public int spreadCursor;
        // Bundles whose failure was logged: once each.
        readonly HashSet<string> m_FailedBundles = new HashSet<string>();

        // The nine places of the boss spread, in half scales of the point.
        static readonly float[] s_SpreadX = { -1f, 1f, 1f, -1f, 0f, 0f, -1f, 1f, 0f };
        static readonly float[] s_SpreadZ = { -1f, 1f, -1f, 1f, -1f, 1f, 0f, 0f, 0f };

        void Awake()
        {
            ResetState();
        }

        void Update()
        {
            ActivateNextPending();
        }

        public override void OnFirstMemberAdded()
        {
            SpawnAll();
        }

        public override void OnLastMemberRemoved()
        {
            ReleaseSpawned();
        }

        // Runs before the level set-up adds the entries.
        public void ResetState()
        {
            spawnState = 0;
            entries = new List<EnemySpawnEntry>();
            pendingEnemies = new List<Enemy>();
            activeEnemies = new List<Enemy>();
            memberCount = 0;
            pointCursor = 0;
        }

        public void AddEntry(EnemySpawnEntry entry)
        {
            entries.Add(entry);
        }

        public void ClearEntries()
        {
            entries = new List<EnemySpawnEntry>();
        }

        public List<int> GetDistinctKinds()
        {
            var kinds = new List<int>();
            foreach (EnemySpawnEntry entry in entries)
                if (!kinds.Contains(entry.kind))
                    kinds.Add(entry.kind);
            return kinds;
        }

        // Boss kinds spread over the point's area; the others stand at its centre.
        public Vector3 SpawnPositionFor(EnemySpawnEntry entry)
        {
            Vector3 p = transform.position;
            Vector3 s = transform.localScale;
            float x = p.x, z = p.z;
            if (entry.kind > 26)
            {
                int k = spreadCursor % 9;
                ++spreadCursor;
                x += s_SpreadX[k] * s.x / 2f;
                z += s_SpreadZ[k] * s.z / 2f;
            }
            return new Vector3(x, p.y + 0.1f, z);
        }

        static WorldState World { get { return GameApp.Instance.GetWorldState(); } }

        // The server's question for the group's spawn list (139), answered on the session that
        // asked: a record of each enemy of the entries, the enemies the world tables hold already
        // with their own level and place, so that the server learns what this client plays.
        public void SendSpawnList(NetworkConnection session)
        {
            WorldState world = World;
            session.Send(SpawnList(world != null && world.HasSpawnPoint(groupId) ? world.GetCurrentSceneList(groupId) : null));
        }

        // The group as this point would make it (137's list form), bosses spread, as many as the
        // message's count carries; a member of `held` keeps its level and place. A prepared list
        // is never flagged: only the world tables' answer tells the server of a high type.
        public SceneStateRequest SpawnList(Dictionary<byte, Enemy> held)
        {
            var units = new List<UnitSnapshot>();
            spreadCursor = 0;
            byte slot = 0;
            foreach (EnemySpawnEntry entry in entries)
                for (int i = 0; i < entry.count && units.Count < byte.MaxValue; ++i)
                {
                    Vector3 position = SpawnPositionFor(entry);
                    byte level = entry.DrawLevel();
                    Enemy known;
                    if (held != null && held.TryGetValue(slot, out known) && known != null)
                    {
                        level = known.level;
                        position = known.spawnPosition;
                    }
                    units.Add(new UnitSnapshot { Slot = slot++, ConfigValue = entry.configKey, EnemyType = entry.kind, Level = level,
                                                 SpawnPosition = position });
                }
            return new SceneStateRequest(groupId, units, false);
        }

        public static EnemySpawnPointScript Find(byte group)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(EnemySpawnPointScript)))
            {
                var point = (EnemySpawnPointScript)o;
                if (point.groupId == group)
                    return point;
            }
            return null;
        }

        public void SpawnAll()
        {
            if (spawnState != 0)
                return;
            spawnState = 1;
            spreadCursor = 0;
            isAlerted = false;
            skipAlertReaction = false;
            WorldState world = World;
            NetSessionState session = GameApp.Instance.netSession;
            if (!world.HasSpawnPoint(groupId))
            {
                byte member = 0;
                foreach (EnemySpawnEntry entry in entries)
                    for (int i = 0; i < entry.count; ++i)
                    {
                        Vector3 position = SpawnPositionFor(entry);
                        world.CreateSceneEnemy(groupId, member++, entry.kind, 0, entry.DrawLevel(), entry.configKey, position);
                    }
                // The host's table is the server's: a group made after the level entry goes out
                // with it before the question, so that the server knows the group's health.
                if (session.IsOnline() && GameApp.Instance.netClient != null)
                {
                    if (GameFlags.Instance.IsHost)
                        world.SendCityState();
                    GameApp.Instance.netClient.Send(new SceneQueryRequest(groupId));
                }
            }
            else
            {
                // The group is known already: the server answers with its state.
                bool asked = session.IsOnline() && GameApp.Instance.netClient != null;
                if (asked)
                    GameApp.Instance.netClient.Send(new GroupQueryRequest(groupId) { Flag = true });
                FlowLog.Write("enemies: group " + groupId + " active again, its " + world.GetCurrentSceneList(groupId).Count + " enemies kept" +
                              (asked ? ", the room asked for their state" : ""));
            }
            if (session.IsOffline())
            {
                foreach (Enemy e in world.GetCurrentSceneList(groupId).Values)
                    e.isAuthority = true;
                PreparePending();
            }
        }

        // The survivors of the group's table become pending; offline they come back whole.
        public void PreparePending()
        {
            pointCursor = 0;
            bool offline = GameApp.Instance.netSession.IsOffline();
            foreach (Enemy e in World.GetCurrentSceneList(groupId).Values)
            {
                if (e.Health <= 0)
                    continue;
                if (offline)
                {
                    e.Health = e.maxHealth;
                    e.ValuePool = e.maxValue;
                }
                e.group = this;
                GiveNextPost(e);
                if (!pendingEnemies.Contains(e))
                    pendingEnemies.Add(e);
            }
        }

        // At most one enemy enters play per frame: the first whose bundles are in. An enemy whose
        // bundle failed to load is dropped from the queue, the failure logged once per bundle.
        public void ActivateNextPending()
        {
            BundleRegistry bundles = GameApp.Instance.BundleRegistry;
            for (int i = 0; i < pendingEnemies.Count; ++i)
            {
                Enemy e = pendingEnemies[i];
                string failed = bundles.FailedBundleOf(e.enemyType);
                if (failed != null)
                {
                    if (m_FailedBundles.Add(failed))
                        Debug.LogError("bundle " + failed + " failed: " + bundles.ErrorOf(failed));
                    pendingEnemies.RemoveAt(i--);
                    continue;
                }
                if (!e.AreAssetsReady())
                    continue;
                e.Spawn();
                if (e.IsBossKind() && e.transform != null)
                    e.transform.rotation = transform.rotation;
                World.AddSceneUnit(e);
                if (!activeEnemies.Contains(e))
                    activeEnemies.Add(e);
                pendingEnemies.RemoveAt(i);
                return;
            }
        }

        public void ReleaseSpawned()
        {
            if (spawnState != 1)
                return;
            spawnState = 0;
            LevelContext context = GameApp.Instance.levelContext;
            foreach (Enemy e in activeEnemies)
            {
                e.Despawn();
                if (context != null)
                    context.UnregisterEnemy(e.unitName);
            }
            FlowLog.Write("enemies: group " + groupId + " released, " + activeEnemies.Count + " out of play");
            activeEnemies.Clear();
            if (GameApp.Instance.netSession.IsOnline() && GameApp.Instance.netClient != null)
                GameApp.Instance.netClient.Send(new WaveStateRequest(groupId));
        }
    }
}
