using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The scene records' operations. The current scene is the city of the player data's area and
    // its scene of the world state's level id, looked up at each call: a reading operation stops
    // with its empty answer at the first missing entry, a recording one creates what is missing.
    public partial class WorldState
    {
        // The EnemyType values' classes: from 13 on the twins of 0-12 (20 a second twin of 6).
        public static Enemy CreateEnemy(int type)
        {
            if (type >= 13 && type <= 19)
                type -= 13;
            else if (type == 20)
                type = 6;
            else if (type >= 21 && type <= 26)
                type -= 14;
            switch (type)
            {
                case 0: return new ChargerEnemy();
                case 1: return new EnemyKindL();
                case 2: return new RapidTrooperEnemy();
                case 3: return new SteadyTrooperEnemy();
                case 4: return new TrooperEnemy();
                case 5: return new ShotgunTrooperEnemy();
                case 6: return new SmasherEnemy();
                case 7: return new BerserkerEnemy();
                case 8: return new EnemyKindM();
                case 9: return new KnightEnemy();
                case 10: return new EnemyKindN();
                case 11: return new GrenadierEnemy();
                case 12: return new DroneEnemy();
                case 27: return new GunnerBoss();
                case 28: return new BruiserBoss();
                case 29: return new MechBoss();
            }
            return null;
        }

        SceneInfo CurrentScene()
        {
            CityInfo city;
            SceneInfo scene;
            if (!cities.TryGetValue(App.playerData.currentArea, out city) || !city.scenes.TryGetValue(levelId, out scene))
                return null;
            return scene;
        }

        // The current scene, with the city and the scene made where missing; made reports whether
        // any entry had to be made.
        SceneInfo RecordedScene(out bool made)
        {
            made = false;
            byte area = App.playerData.currentArea;
            CityInfo city;
            if (!cities.TryGetValue(area, out city))
            {
                city = new CityInfo();
                cities.Add(area, city);
                made = true;
            }
            SceneInfo scene;
            if (!city.scenes.TryGetValue(levelId, out scene))
            {
                scene = new SceneInfo();
                city.scenes.Add(levelId, scene);
                made = true;
            }
            return scene;
        }

        SceneInfo RecordedScene()
        {
            bool made;
            return RecordedScene(out made);
        }

        SpawnPointInfo CurrentSpawnPoint(byte s)
        {
            SceneInfo scene = CurrentScene();
            SpawnPointInfo point;
            return scene != null && scene.spawnPoints.TryGetValue(s, out point) ? point : null;
        }

        public void CreateSceneEnemy(byte s, byte m, int type, byte flag, byte level, int configId, Vector3 position)
        {
            SceneInfo scene = RecordedScene();
            SpawnPointInfo point;
            if (!scene.spawnPoints.TryGetValue(s, out point))
            {
                point = new SpawnPointInfo();
                scene.spawnPoints.Add(s, point);
            }
            if (point.enemies.ContainsKey(m))
                return;
            Enemy e = CreateEnemy(type);
            if (e == null)
                return;
            e.enemyType = type;
            e.variantFlag = flag;
            e.configId = configId;
            e.level = level;
            e.spawnIndex = s;
            e.memberIndex = m;
            e.unitName = EnemyLiterals.UnitNamePrefix + s + EnemyLiterals.UnitNameSeparator + m;
            e.spawnPosition = position;
            e.InitCombatDefaults();
            // An enemy whose record the enemy table lacks is not made (the set-up logged it).
            if (!e.HasConfig)
                return;
            point.enemies.Add(m, e);
        }

        // Removes the spawn point's entry from the current scene.
        public void GetCurrentSpawnPoint(byte s)
        {
            SceneInfo scene = CurrentScene();
            if (scene != null)
                scene.spawnPoints.Remove(s);
        }

        public bool HasSpawnPoint(byte s)
        {
            return CurrentSpawnPoint(s) != null;
        }

        public Enemy GetCurrentSceneEntry(byte s, byte m)
        {
            SpawnPointInfo point = CurrentSpawnPoint(s);
            Enemy e;
            return point != null && point.enemies.TryGetValue(m, out e) ? e : null;
        }

        // A spawn point the current scene lacks answers a new table that is not stored.
        public Dictionary<byte, Enemy> GetCurrentSceneList(byte s)
        {
            SpawnPointInfo point = CurrentSpawnPoint(s);
            return point != null ? point.enemies : new Dictionary<byte, Enemy>();
        }

        public int CountActiveGroupEnemies(byte g)
        {
            LevelContext context = App.levelContext;
            if (context == null)
                return 0;
            int n = 0;
            foreach (Enemy e in context.enemies.Values)
                if (e.GroupId == g && e.isActive)
                    ++n;
            return n;
        }

        public void DespawnSceneEnemies()
        {
            SceneInfo scene = CurrentScene();
            if (scene == null)
                return;
            foreach (SpawnPointInfo point in scene.spawnPoints.Values)
                foreach (Enemy e in point.enemies.Values)
                    if (e != null)
                        e.Despawn();
        }

        public void RescaleSceneEnemies()
        {
            SceneInfo scene = CurrentScene();
            if (scene == null)
                return;
            foreach (SpawnPointInfo point in scene.spawnPoints.Values)
                foreach (Enemy e in point.enemies.Values)
                    if (e != null)
                        e.ApplyLevelScaling();
        }

        static void ApplyVitals(Enemy e, EnemySnapshotRecord record)
        {
            if (e.keepVitals)
                return;
            e.Health = record.health;
            e.ValuePool = record.valuePool;
        }

        // A spawn point's snapshot (138's list form): unless only states come, the point's entry is
        // replaced by the records' enemies (those the snapshot lacks are gone from the record, their
        // scene objects stay); each enemy a record names takes its vitals, speed and engaged players.
        public void ApplySpawnPointSnapshot(List<int> ids, bool updateOnly, byte s, List<EnemySnapshotRecord> records)
        {
            if (!updateOnly)
                GetCurrentSpawnPoint(s);
            foreach (EnemySnapshotRecord record in records)
            {
                if (!updateOnly)
                    CreateSceneEnemy(s, record.memberIndex, record.enemyType, record.variantFlag, record.level, record.configId,
                                     record.position);
                Enemy e = GetCurrentSceneEntry(s, record.memberIndex);
                if (e == null)
                    continue;
                ApplyVitals(e, record);
                e.statusEffects.moveSpeedPercent = (float)(record.speed / 100.0);
                e.ApplyNetworkState(ids);
            }
            RefreshSpawnPoint(s);
        }

        // One enemy's snapshot (138's single form): the enemy, when there is one, takes the record;
        // an empty engaged list leaves its players as they are. The group hears of the member either way.
        public void ApplyEnemySnapshot(List<int> ids, byte s, byte m, EnemySnapshotRecord record)
        {
            Enemy e = GetCurrentSceneEntry(s, m);
            if (e != null)
            {
                ApplyVitals(e, record);
                e.spawnPosition = record.position;
                e.level = record.level;
                e.variantFlag = record.variantFlag;
                e.statusEffects.moveSpeedPercent = (float)(record.speed / 100.0);
                if (ids.Count != 0)
                    e.ApplyNetworkState(ids);
            }
            NotifyGroupMember(s, m);
        }

        // The wave manager's group.
        const byte kWaveGroup = 0;

        // The server confirmed member m of group g: the roster of that index brings the enemy it
        // announced into play, and in a running match so does the wave manager for its group.
        // Each only while it awaits a confirmation: a later state of an enemy already in play would
        // spawn it twice and take its pending count below zero.
        public void NotifyGroupMember(byte g, byte m)
        {
            EnemyRoster roster = EnemyRoster.Find(g);
            if (roster != null && roster.pendingCount > 0)
                roster.ActivateRosterEnemy(m);
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (waves != null && g == kWaveGroup && App.netSession.IsMatchActive() && waves.pendingCount > 0)
                waves.ActivateWaveEnemy(m);
        }

        // Spawn point s's survivors of the record become its pending enemies again; the roster of
        // that index takes over the enemies the server knows while it waits for that answer (at any
        // other time it would count them twice).
        public void RefreshSpawnPoint(byte s)
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.enemySpawn))
            {
                var point = go.GetComponent<EnemySpawnPointScript>();
                if (point != null && point.groupId == s)
                    point.PreparePending();
            }
            EnemyRoster roster = EnemyRoster.Find(s);
            if (roster != null && roster.awaitingServer)
                roster.Rebuild();
        }

        // The current city's enemies to the server (136), from the host: it keeps their health and
        // shield for every hit.
        public void SendCityState()
        {
            CityInfo city;
            NetworkConnection client = App.netClient;
            if (client == null || !cities.TryGetValue(App.playerData.currentArea, out city))
                return;
            var scenes = new List<SceneSnapshot>();
            foreach (KeyValuePair<byte, SceneInfo> scene in city.scenes)
            {
                var snapshot = new SceneSnapshot { SceneKey = scene.Key };
                foreach (KeyValuePair<byte, SpawnPointInfo> point in scene.Value.spawnPoints)
                {
                    var group = new GroupSnapshot { GroupKey = point.Key };
                    foreach (KeyValuePair<byte, Enemy> entry in point.Value.enemies)
                        if (entry.Value != null)
                            group.Units.Add(UnitSnapshot.Of(entry.Key, entry.Value));
                    snapshot.Groups.Add(group);
                }
                scenes.Add(snapshot);
            }
            client.Send(new WorldSnapshotRequest(scenes));
        }

        // A guest's table is the session's: its own records of earlier visits go.
        public void ClearWorldTable()
        {
            cities.Clear();
        }

        public bool HasExploreBlock(byte b)
        {
            SceneInfo scene = CurrentScene();
            return scene != null && scene.exploreBlocks.ContainsKey(b);
        }

        public ExploreItemBlockInfo EnsureCurrentSceneInfo(byte b)
        {
            bool made;
            SceneInfo scene = RecordedScene(out made);
            ExploreItemBlockInfo block;
            if (!scene.exploreBlocks.TryGetValue(b, out block))
            {
                block = new ExploreItemBlockInfo();
                scene.exploreBlocks.Add(b, block);
                made = true;
            }
            if (made)
            {
                Debug.Log(kLog + "explore records made in area " + App.playerData.currentArea);
                Debug.Log(kLog + "explore block " + b);
            }
            return block;
        }

        public void SetExploreItemState(byte b, byte item, ExploreItemStates state, short code)
        {
            ExploreItemBlockInfo block = EnsureCurrentSceneInfo(b);
            block.items.Remove(item);
            block.items.Add(item, new ExploreItemStatesInfo(code, state));
        }

        // A spot's own machine records what it did and shows it itself. The group's activators are
        // not refreshed here: a taken spot's state hides the spot's object, and with it the machine
        // whose next state hands the quest item over, so the item would be lost.
        public void RecordExploreItemState(byte b, byte item, ExploreItemStatesInfo record)
        {
            ExploreItemBlockInfo block = EnsureCurrentSceneInfo(b);
            block.items.Remove(item);
            block.items.Add(item, record);
        }

        public void RemoveExploreBlock(byte b)
        {
            SceneInfo scene = CurrentScene();
            if (scene != null)
                scene.exploreBlocks.Remove(b);
        }

        public Dictionary<byte, ExploreItemBlockInfo> GetExploreBlocks()
        {
            SceneInfo scene = CurrentScene();
            return scene == null ? null : scene.exploreBlocks;
        }

        // The host's states of a block (191): the scene's group first shows what it kept, then the
        // block takes the records and the group shows them. Index i pairs with record i; only as
        // many as both lists hold apply, and a length mismatch is one error line rather than a
        // throw half-way through the block.
        public void ApplyExploreBlockSnapshot(byte b, List<byte> indexes, List<ExploreItemStatesInfo> records)
        {
            ExploreItemGroup group = FindExploreGroup(b);
            if (group != null)
            {
                Debug.Log(kLog + "explore group " + group.name + " shows its kept states");
                group.ApplySavedStates();
            }
            ExploreItemBlockInfo block = EnsureCurrentSceneInfo(b);
            int count = System.Math.Min(indexes.Count, records.Count);
            if (indexes.Count != records.Count)
                Debug.LogError(kLog + "explore block " + b + ": " + indexes.Count + " indexes for " + records.Count + " records");
            for (int i = 0; i < count; ++i)
            {
                ExploreItemStatesInfo record = records[i];
                Debug.Log(kLog + "explore item " + i + " at " + indexes[i] + ": " + record.state);
                block.items.Remove(indexes[i]);
                block.items.Add(indexes[i], new ExploreItemStatesInfo(record.itemCode, record.state));
                Debug.Log(kLog + "explore block " + b + " holds " + block.items.Count);
            }
            RefreshExploreActivators(b);
            FlowLog.Write("explore block " + b + ": " + count + " states of the session");
        }

        // Every explore group of the scene with that block id shows the block's recorded states.
        public void RefreshExploreActivators(byte b)
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.exploreGroup))
            {
                var group = go.GetComponent<ExploreItemGroup>();
                if (group != null && group.groupIndex == b)
                    group.ApplyStates();
            }
        }

        public void ApplyExploreGroup(byte b)
        {
            RefreshExploreActivators(b);
        }

        // The first object of the explore-group tag whose group has that block id, or null.
        public static ExploreItemGroup FindExploreGroup(byte b)
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.exploreGroup))
            {
                var group = go.GetComponent<ExploreItemGroup>();
                if (group != null && group.groupIndex == b)
                    return group;
            }
            return null;
        }

        // A collect quest was taken offline: every explore group weighs its spots against the
        // quests again, so that the new quest's spots may show.
        public void BindAreaObjects()
        {
            GameObject[] groups = GameObject.FindGameObjectsWithTag(TagNames.exploreGroup);
            foreach (GameObject go in groups)
            {
                var group = go.GetComponent<ExploreItemGroup>();
                if (group != null)
                    group.RerollDormantStates();
                Debug.Log(kLog + "area objects of " + go.name + " bound to the quests");
            }
            FlowLog.Write("explore groups bound to the quests: " + groups.Length);
        }

        // Online, a newly taken collect quest (191).
        public void SendQuestAreaMessage(short questId)
        {
            Send(new WorldValueRequest(questId));
        }

        public bool GetSceneFlag(int key)
        {
            SceneInfo scene = RecordedScene();
            bool value;
            if (!scene.flags.TryGetValue(key, out value))
                scene.flags.Add(key, false);
            return value;
        }

        public void SetSceneFlag(int key, bool value)
        {
            SceneInfo scene = CurrentScene();
            if (scene == null)
                return;
            scene.flags.Remove(key);
            scene.flags.Add(key, value);
        }

        public void ClearSceneFlags()
        {
            SceneInfo scene = CurrentScene();
            if (scene != null)
                scene.flags.Clear();
        }
    }
}
