using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // An ambush: the enemies of the spawn group named after the roster's object come in a timed
    // stream at its markers, under a cap, once the player steps into its trigger, and their defeat
    // completes the quests that target the roster. Online the server first says which exist already.
    // Leaving the area stops it and removes its enemies.
    public class EnemyRoster : EnemyGroupBase
    {
        const string kLog = "EnemyRoster: ";
        const string kRoutine = "RunRoster";
        const string kMusic = "music_battle";
        const float kBundleTimeout = 30f;

        public List<GameObject> spawnMarkers = new List<GameObject>();
        public List<GameObject> specialSpawnMarkers = new List<GameObject>();
        public WorldState worldState;
        public int extraValue;
        public float spawnInterval = 1f;
        public int maxAliveEnemies = 7;
        // A quest target id (16-bit in the quest records); an int for the scene data.
        public int questTargetId;
        public int markerCursor;
        public int specialMarkerCursor;
        public bool awaitingServer;
        public byte spawnedCount;
        public int pendingCount;
        public int markerCount;
        public int specialMarkerCount;
        public bool routineRunning;
        // Kinds whose bundles failed or timed out: their enemies are not spawned.
        readonly HashSet<int> m_SkippedKinds = new HashSet<int>();
        // The kinds whose first spawn was told: the entry's line gives the count of the rest.
        readonly HashSet<int> m_SpawnsTold = new HashSet<int>();

        public int ExtraValue { get { return extraValue; } set { extraValue = value; } }
        public int PendingCount { get { return pendingCount; } set { pendingCount = value; } }

        static GameApp App { get { return GameApp.Instance; } }

        public override void OnLastMemberRemoved()
        {
            ReleaseAll();
        }

        public void StartRoutine()
        {
            if (routineRunning)
                return;
            routineRunning = true;
            StartCoroutine(kRoutine);
        }

        public void StopRoutine()
        {
            if (!routineRunning)
                return;
            routineRunning = false;
            StopCoroutine(kRoutine);
        }

        public IEnumerator RunRoster()
        {
            pointCursor = 0;
            activeEnemies = new List<Enemy>();
            pendingCount = 0;
            markerCursor = specialMarkerCursor = 0;
            markerCount = spawnMarkers.Count;
            specialMarkerCount = specialSpawnMarkers.Count;
            worldState = App.GetWorldState();
            m_SkippedKinds.Clear();
            while (!WorldSceneController.IsReady)
                yield return null;
            SpawnGroupConfig config;
            if (!GameConfig.Instance.spawnGroups.TryGetValue(name, out config))
            {
                Debug.LogError(kLog + "no roster configuration " + name);
                routineRunning = false;
                yield break;
            }
            foreach (WaveEntry entry in config.entries)
            {
                IEnumerator load = EnemyBundles.Preload(entry.kind, m_SkippedKinds, kBundleTimeout);
                while (load.MoveNext())
                    yield return load.Current;
            }
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.StopGroupAndPlay(kMusic);
            spawnedCount = 0;
            NetSessionState session = App.netSession;
            if (session.IsOnline())
            {
                Send(new GroupQueryRequest(groupId));
                awaitingServer = true;
                while (awaitingServer)
                    yield return new WaitForSeconds(1f);
            }
            int skip = 0;
            bool stopped = false;
            foreach (WaveEntry entry in config.entries)
            {
                Debug.Log(kLog + "entry kind " + entry.kind + " x " + entry.count);
                for (int n = 0; n < entry.count && !stopped; ++n)
                {
                    if (skip < spawnedCount)
                    {
                        ++skip;
                        continue;
                    }
                    ++skip;
                    yield return new WaitForSeconds(spawnInterval);
                    if (m_SpawnsTold.Add(entry.kind))
                        Debug.Log(kLog + "spawning kind " + entry.kind);
                    while (worldState.CountActiveGroupEnemies(groupId) + pendingCount >= maxAliveEnemies)
                        yield return new WaitForSeconds(1f);
                    if (!routineRunning)
                    {
                        stopped = true;
                        break;
                    }
                    byte m = spawnedCount;
                    spawnedCount = unchecked((byte)(spawnedCount + 1));
                    Vector3 position;
                    if (m_SkippedKinds.Contains(entry.kind) || !NextPosition(entry.kind, out position))
                        continue;
                    int level = entry.DrawLevel();
                    worldState.CreateSceneEnemy(groupId, m, entry.kind, 0, (byte)level, entry.configKey, position);
                    ++pendingCount;
                    if (session.IsOnline())
                    {
                        // The host's table is the server's: an enemy made after the level entry
                        // goes out with it before the question, or the server has no state to
                        // confirm it with and the enemy never comes into play.
                        if (GameFlags.Instance.IsHost)
                            worldState.SendCityState();
                        Send(new SceneQueryRequest(groupId, m));
                    }
                    else
                        ActivateRosterEnemy(m);
                }
                if (stopped)
                    break;
            }
            if (stopped)
                yield break;
            while (routineRunning && worldState.CountActiveGroupEnemies(groupId) + pendingCount > 0)
                yield return new WaitForSeconds(1f);
            if (!routineRunning)
                yield break;
            App.playerData.questLog.OnTargetReached(questTargetId);
            FlowLog.Write("roster " + name + " cleared");
            routineRunning = false;
        }

        // The next marker of the kind's list; false, logged, when the list is empty.
        bool NextPosition(int kind, out Vector3 position)
        {
            bool special = SpawnMarkers.IsSpecialKind(kind);
            if (special ? SpawnMarkers.Next(specialSpawnMarkers, specialMarkerCount, ref specialMarkerCursor, out position)
                        : SpawnMarkers.Next(spawnMarkers, markerCount, ref markerCursor, out position))
                return true;
            Debug.LogError(kLog + name + ": no " + (special ? "special " : "") + "spawn marker for kind " + kind);
            return false;
        }

        public void ActivateRosterEnemy(byte m)
        {
            Enemy e = App.GetWorldState().GetCurrentSceneEntry(groupId, m);
            if (e != null)
            {
                if (App.netSession.IsOffline())
                    e.isAuthority = true;
                BringIntoPlay(e);
            }
            --pendingCount;
        }

        // The enemies the server knows for this group, counted and those still alive put in play.
        // The server resyncs a group again when a member leaves it mid-fight: the enemies already
        // in play here keep their posts and are neither counted nor spawned a second time.
        public void Rebuild()
        {
            if (activeEnemies.Count == 0)
                pointCursor = 0;
            Dictionary<byte, Enemy> known = App.GetWorldState().GetCurrentSceneList(groupId);
            foreach (Enemy e in known.Values)
            {
                if (e.Health > 0 && !activeEnemies.Contains(e))
                    BringIntoPlay(e);
            }
            if (known.Count > spawnedCount)
                spawnedCount = known.Count > byte.MaxValue ? byte.MaxValue : (byte)known.Count;
            awaitingServer = false;
        }

        void BringIntoPlay(Enemy e)
        {
            e.group = this;
            GiveNextPost(e);
            var post = e.spawnRecord as GameObject;
            if (post != null)
                FlowLog.Write(e.unitName + " of roster " + name + " at its post " + post.name);
            e.spawnMode = 1;
            e.Spawn();
            App.GetWorldState().AddSceneUnit(e);
            if (!activeEnemies.Contains(e))
                activeEnemies.Add(e);
        }

        public void ReleaseAll()
        {
            Debug.Log(kLog + "released " + name);
            StopRoutine();
            LevelContext context = App.levelContext;
            foreach (Enemy e in activeEnemies)
            {
                e.Despawn();
                if (context != null)
                    context.UnregisterEnemy(e.unitName);
            }
            activeEnemies.Clear();
            App.GetWorldState().GetCurrentSpawnPoint(groupId);
            if (App.netSession.IsOnline())
            {
                Send(new WaveStateRequest(groupId));
                Send(new BattleFlagRequest(groupId, false));
            }
            enabled = false;
        }

        // The roster of a group in the current scene, or null.
        public static EnemyRoster Find(byte group)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(EnemyRoster)))
            {
                var roster = (EnemyRoster)o;
                if (roster.groupId == group)
                    return roster;
            }
            return null;
        }

        static void Send(NetMessage message)
        {
            if (App.netClient != null)
                App.netClient.Send(message);
        }
    }
}
