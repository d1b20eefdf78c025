using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What belongs to the level being played: its enemies, non-player characters and controlled
    // units (the tables are the only owners of those units; leaving the table is leaving the level),
    // the effect pools, the tagged objects the level's code looks up and a few per-level states.
    // Made new at every level start, set up once the scene has loaded, released when it is left.
    public class LevelContext
    {
        const string kLog = "level: ";
        public const int kPoolCount = 12;
        // Pool i: its size and its objects' lifetime in seconds.
        public static readonly int[] PoolSizes = { 12, 12, 12, 6, 6, 12, 8, 12, 12, 6, 6, 6 };
        public static readonly float[] PoolLifetimes = { 0.4f, 0.2f, 0.2f, 1f, 1f, 0.4f, 0.4f, 0.8f, 0.8f, 0.7f, 0.4f, 0.7f };
        const int kGateQuest = 101;

        public readonly Dictionary<string, Enemy> enemies = new Dictionary<string, Enemy>();
        public readonly Dictionary<short, Npc> npcs = new Dictionary<short, Npc>();
        public readonly HashSet<int> usedIds = new HashSet<int>();
        public readonly Dictionary<string, ControlledUnit> controlledUnits = new Dictionary<string, ControlledUnit>();
        public readonly List<ControlledUnit> pendingRemovals = new List<ControlledUnit>();
        // The frame's enemies: an enemy's own update may take it out of the table (its removal after
        // death), so the frame walks this copy, refilled each frame without allocating.
        readonly List<Enemy> m_FrameEnemies = new List<Enemy>();
        public readonly CooldownTimer levelTimer = new CooldownTimer();
        public FirstPersonCamera cameraController;
        public ObjectPool[] effectPools;
        public PlayClock versusClock;
        // 0 forbids the skills that announce themselves; the level and its modes set it.
        public int skillPermission = 1;
        public readonly TimedTaskScheduler timedTasks = new TimedTaskScheduler();
        public readonly List<GameObject> taggedObjects = new List<GameObject>();
        public readonly Dictionary<string, Component> effectsById = new Dictionary<string, Component>();
        // Versus play's control points by their id's text, for the compass; empty off the versus maps.
        public readonly Dictionary<string, CompassPoint> ControlPoints = new Dictionary<string, CompassPoint>();
        public GameObject sceneRootObject;
        public GameObject gateObjectA;
        public GameObject gateObjectB;
        public LevelParams levelParams;
        public Shader levelShader;
        public int counter;
        // The battle value the checkpoint revival and the wave end reset.
        public int battleValue;
        // The host's level value, copied by the other players' devices (104).
        public short levelValue;
        // The session's settings and limits as the roster (101) brings them, and the two rates
        // they set on the level: a kill's experience and its gold grow by them.
        public SessionSettings sessionSettings = new SessionSettings();
        public readonly SessionLimits sessionLimits = new SessionLimits();
        public float experienceRate = 1f;
        public float goldRate = 1f;
        // Made at each set-up: the spawn table's record and the level's own one.
        public SpawnTableRecord spawnTableRecord;
        public LevelRecord levelRecord;
        // Per-level values the level's modes read and write: a time mark in seconds (-1: none
        // yet), three switches and an int beside battleValue, outcome and skillPermission.
        public float timeMark = -1f;
        public bool switchA;
        public bool switchB;
        public bool switchC;
        public int modeValue;
        public int stageState;
        // The battle map's stage this level is (its configuration's map stage), 0 off the map;
        // the enemies' gold drops grow 7.5 % a stage.
        public int stageCount;
        // 0 to 3 by the loaded level's name.
        public int levelKind;
        // The level's result as the hero's outcome states set it: 0 none yet, won, lost.
        public const int OutcomeWon = 3;
        public const int OutcomeLost = 4;
        public int outcome;

        public Dictionary<string, Enemy> Enemies { get { return enemies; } }
        public Dictionary<short, Npc> Npcs { get { return npcs; } }
        public LevelParams LevelParams { get { return levelParams; } set { levelParams = value; } }

        static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        static bool Online
        {
            get { return GameApp.Instance.netSession.IsOnline(); }
        }

        // Each character's marker, through the interaction zone on its object, and each chest's:
        // the quests a character gives and takes back are the ones a chest's marker follows.
        public virtual void RefreshNpcQuestMarkers()
        {
            foreach (Npc npc in npcs.Values)
            {
                TriggerZone zone = npc.gameObject == null ? null : npc.gameObject.GetComponent<TriggerZone>();
                if (zone != null)
                    zone.RefreshQuestIndicator();
            }
            RefreshChestMarkers();
        }

        public void RefreshChestMarkers()
        {
            foreach (GameObject tagged in GameObject.FindGameObjectsWithTag(TagNames.chest))
            {
                var chest = tagged.GetComponent<TreasureChest>();
                if (chest != null)
                    chest.RefreshMarker();
            }
        }

        public void SetupScene()
        {
            string level = Application.loadedLevelName;
            levelKind = KindOf(level);
            if (levelKind == 1 || levelKind == 2)
                levelShader = Shader.Find(GameLiterals.LevelKinds.Shader);
            bool generated = System.Array.IndexOf(GameLiterals.Segments.GeneratedLevels, level) >= 0;
            WalkByController(Hero, generated);
            if (generated)
            {
                SegmentChain.Instance.Build();
                GameObject start = SegmentChain.Instance.Start();
                // The hero was made before the start marker existed.
                LocalHero arriving = Hero;
                if (arriving != null && arriving.transform != null)
                {
                    arriving.transform.position = start.transform.position;
                    arriving.transform.rotation = start.transform.rotation;
                }
                // The way back stands where the hero comes in, and arms once he has stepped off it;
                // the way out in the last segment's room farthest from its entry.
                GameObject back = GameObject.Find(GameLiterals.Segments.ReturnPortal);
                if (back != null)
                    back.transform.position = start.transform.position;
                SegmentChain chain = SegmentChain.Instance;
                LevelSegment last = chain.GetSegment(chain.segmentCount - 1);
                RoomGrid far = last == null ? null : last.sideRooms[(int)SegmentChain.Opposite(last.entrySide)];
                GameObject end = GameObject.Find(GameLiterals.Segments.EndPortal);
                if (end != null && far != null)
                    end.transform.position = new Vector3((last.offsetX + far.minX + far.Width * 0.5f) * RoomGrid.CellSize, 0.2f,
                                                         (last.offsetZ + far.minZ + far.Height * 0.5f) * RoomGrid.CellSize);
            }
            ScenePreparation.PrepareTaggedObjects();
            SetupRandomSpawns();
            OrientDoors();
            Camera main = Camera.main;
            cameraController = main == null ? null : main.GetComponent<FirstPersonCamera>();
            if (cameraController != null)
                cameraController.Bind();
            SetupNpcs();
            stageState = 0;
            LevelConfig config = Hero == null || Hero.data == null ? null : Hero.GetCurrentLevelConfig();
            stageCount = config == null ? 0 : config.mapStage;
            versusClock = GameFlags.Instance.matchTimer;
            versusClock.Clear();
            versusClock.Pause();
            effectPools = new ObjectPool[kPoolCount];
            for (int i = 0; i < kPoolCount; ++i)
            {
                var prefab = Resources.Load(GameLiterals.LevelKinds.PoolPrefabFolder + i) as GameObject;
                var pool = new ObjectPool();
                pool.Create(GameLiterals.LevelKinds.PoolName + i, prefab, PoolSizes[i], PoolLifetimes[i]);
                effectPools[i] = pool;
            }
            spawnTableRecord = new SpawnTableRecord();
            levelRecord = new LevelRecord();
            CollectTaggedObjects();
            CollectEffects();
            CollectControlPoints();
            sceneRootObject = GameObject.Find(GameLiterals.LevelKinds.SceneRoot);
            PrefabBatchLoader.Instance.LoadDefault();
            if (!GameApp.Instance.playerData.questLog.IsCompleted(kGateQuest))
            {
                gateObjectB = GameObject.Find(GameLiterals.LevelKinds.GateB);
                gateObjectA = GameObject.Find(GameLiterals.LevelKinds.GateA);
                if (gateObjectB != null)
                    gateObjectB.SetActive(false);
                if (gateObjectA != null)
                    gateObjectA.SetActive(false);
            }
            SceneLinker.LinkAll();
            LocalHero hero = Hero;
            if (hero != null)
                hero.BuildLoadout();
            Debug.Log(kLog + "gate " + (gateObjectA == null ? "none" : gateObjectA.name));
            FlowLog.Write("level " + level + ": kind " + levelKind + ", " + effectPools.Length + " pools");
        }

        // A generated level has no navigation mesh, its tiles come at run time: there the hero
        // walks by a character controller among their colliders, elsewhere by his agent
        // (LocalHero.Move). His body outlives the level, so the controller goes on leaving.
        static void WalkByController(LocalHero hero, bool generated)
        {
            if (hero == null || hero.gameObject == null)
                return;
            var controller = hero.gameObject.GetComponent<CharacterController>();
            if (generated && controller == null)
            {
                // Off without a stop: the level has no mesh for the agent to stop on.
                if (hero.navAgent != null)
                    hero.navAgent.enabled = false;
                controller = hero.gameObject.AddComponent<CharacterController>();
                controller.radius = kHeroRadius;
                controller.height = kHeroHeight;
                controller.center = new Vector3(0f, kHeroHeight * 0.5f, 0f);
            }
            else if (!generated && controller != null)
            {
                Object.Destroy(controller);
                controller = null;
            }
            hero.characterController = controller;
            // The controller's capsule would start inside the body's box and stick on it; it meets
            // the level's triggers on the body's layer in the box's place.
            if (hero.bodyCollider != null)
                hero.bodyCollider.enabled = !generated;
        }

        // Metres: the hero's body collider is 0.6 wide and 1.8 high.
        const float kHeroRadius = 0.3f;
        const float kHeroHeight = 1.8f;

        // 0 for any name but the four and the further levels of kind 1, with an error line.
        public static int KindOf(string level)
        {
            if (level == GameLiterals.LevelKinds.Kind0)
                return 0;
            if (level == GameLiterals.LevelKinds.Kind2)
                return 2;
            if (level == GameLiterals.LevelKinds.Kind1 || System.Array.IndexOf(GameLiterals.LevelKinds.MoreKind1, level) >= 0)
                return 1;
            if (level == GameLiterals.LevelKinds.Kind3)
                return 3;
            Debug.LogError(kLog + "a level of no kind: " + level);
            return 0;
        }

        // Record table 39: per spawn point by name, how many of its five groups spawn there for
        // certain (column 1), how many more are drawn from the rest (column 2), and per group k its
        // name (column 3 + 4k) and three integers.
        public const int kSpawnTable = 39;
        const int kSpawnGroups = 5;

        // The world scene's controller asks for the spawn table after the level has started: until
        // it is in, the set-up waits (spawnsPending) and the level's update steps the store's load
        // and tries again each frame.
        void SetupRandomSpawns()
        {
            spawnsPending = false;
            if (levelKind != 1)
                return;
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable table = tables != null && tables.Length > kSpawnTable ? tables[kSpawnTable] : null;
            if (table == null)
            {
                spawnsPending = true;
                return;
            }
            SetupRandomSpawns(table, GameObject.FindGameObjectsWithTag(TagNames.enemySpawn), GameObject.FindGameObjectsWithTag(TagNames.spawnGroup));
        }

        public bool spawnsPending;

        // The spawn points and then the groups get the next index of one counter, in name order.
        public static void SetupRandomSpawns(PackedRecordTable table, GameObject[] spawnPoints, GameObject[] groups)
        {
            Dictionary<string, int> rows = SpawnRows(table);
            List<GameObject> points = Player.SpawnList(spawnPoints, kLog + "two spawn points named ");
            byte next = 0;
            foreach (GameObject go in points)
            {
                int r;
                if (go == null || !rows.TryGetValue(go.name, out r))
                    continue;
                var point = go.GetComponent<EnemySpawnPointScript>();
                if (point == null)
                    continue;
                point.groupId = next++;
                FillSpawnPoint(table, r, point);
            }
            foreach (GameObject go in Player.SpawnList(groups, kLog + "two spawn groups named "))
            {
                SpawnGroupConfig config;
                if (go == null)
                    continue;
                if (!GameConfig.Instance.spawnGroups.TryGetValue(go.name, out config))
                {
                    Debug.LogError(kLog + "no spawn group configuration " + go.name);
                    continue;
                }
                var group = go.GetComponent<EnemyGroupScript>();
                if (group == null)
                    continue;
                group.groupNumber = config.value1;
                group.groupId = next++;
            }
        }

        // The spawn table's rows by the point name in column 0.
        public static Dictionary<string, int> SpawnRows(PackedRecordTable table)
        {
            var rows = new Dictionary<string, int>();
            for (int r = 0; r < table.rowCount; ++r)
                rows[table.AccessString(r, 0, null, false) ?? ""] = r;
            return rows;
        }

        // Row r's groups onto the point: the certain ones, then the drawn ones picked from the rest.
        public static void FillSpawnPoint(PackedRecordTable table, int r, EnemySpawnPointScript point)
        {
            int certain = table.AccessInt(r, 1, 0, false);
            int drawn = table.AccessInt(r, 2, 0, false);
            var candidates = new List<EnemySpawnEntry>();
            for (int k = 0; k < kSpawnGroups; ++k)
            {
                EnemySpawnEntry entry = Entry(table, r, k);
                if (entry == null)
                    continue;
                if (k < certain)
                    point.AddEntry(entry);
                else
                    candidates.Add(entry);
            }
            for (int n = Mathf.Min(drawn, candidates.Count); n > 0; --n)
            {
                int pick = Random.Range(0, candidates.Count);
                point.AddEntry(candidates[pick]);
                candidates.RemoveAt(pick);
            }
        }

        // Group k of row r as a spawn entry; null (with an error line) for an unknown name or type.
        static EnemySpawnEntry Entry(PackedRecordTable table, int r, int k)
        {
            string name = table.AccessString(r, 3 + 4 * k, null, false);
            if (string.IsNullOrEmpty(name))
                return null;
            EnemyConfig config;
            if (!GameConfig.Instance.enemiesByName.TryGetValue(name, out config))
            {
                Debug.LogError(kLog + "the spawn table names " + name + ", which no enemy configuration has");
                return null;
            }
            object type;
            try
            {
                type = System.Enum.Parse(typeof(EnemyType), config.typeName ?? "", true);
            }
            catch (System.ArgumentException)
            {
                Debug.LogError(kLog + "no enemy type " + config.typeName);
                return null;
            }
            return new EnemySpawnEntry {
                kind = (int)type,
                configKey = config.id,
                count = table.AccessInt(r, 4 + 4 * k, 0, false),
                minLevel = table.AccessInt(r, 5 + 4 * k, 0, false),
                maxLevel = table.AccessInt(r, 6 + 4 * k, 0, false),
            };
        }

        public static void OrientDoors()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.twoEnded))
            {
                var door = go.GetComponent<TwoEndedDoor>();
                if (door == null || door.mode != 0 || door.endA == null || door.endB == null)
                    continue;
                Vector3 d = door.endA.transform.position - door.endB.transform.position;
                Vector3 c = Vector3.Cross(d, door.endA.transform.forward);
                door.side = c.y > 0f ? 0 : 1;
            }
        }

        void SetupNpcs()
        {
            npcs.Clear();
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.npc))
            {
                NpcConfig config;
                if (!GameConfig.Instance.npcs.TryGetValue(go.name, out config))
                    continue;
                var npc = new Npc { number = config.id };
                npc.ResetBehaviour();
                npc.Bind(go);
                npcs[config.id] = npc;
            }
        }

        void CollectTaggedObjects()
        {
            taggedObjects.AddRange(GameObject.FindGameObjectsWithTag(TagNames.chest));
            taggedObjects.AddRange(GameObject.FindGameObjectsWithTag(TagNames.exploreItem));
        }

        public void CollectControlPoints()
        {
            ControlPoints.Clear();
            foreach (GameObject found in GameObject.FindGameObjectsWithTag(TagNames.capturePoint))
            {
                var point = found.GetComponent<CapturePoint>();
                if (point != null)
                    ControlPoints[point.pointId.ToString()] = new CompassPoint { index = point.pointId, position = found.transform.position };
            }
        }

        void CollectEffects()
        {
            foreach (Object found in Object.FindObjectsOfType(typeof(LevelEffect)))
            {
                var effect = (LevelEffect)found;
                effectsById[effect.number.ToString()] = effect;
            }
        }

        // A story level ends when its play clock reaches the limit: once, into the follow-on level.
        void LeaveWhenPlayTimeIsUp()
        {
            if (levelKind != 1 || versusClock.finishedFlag || !versusClock.IsFinished())
                return;
            versusClock.finishedFlag = true;
            FlowLog.Write("play clock: limit reached");
            WorldState world = GameApp.Instance.worldState;
            if (world != null)
                world.EnterScene();
        }

        public void Update(float dt)
        {
            if (spawnsPending)
            {
                // The pass the controller's record reset began, one unit of work a frame.
                RecordTableStore.Instance.Step();
                SetupRandomSpawns();
            }
            if (versusClock != null)
            {
                versusClock.Update(dt);
                LeaveWhenPlayTimeIsUp();
            }
            if (stageState != 2)
            {
                LocalHero hero = Hero;
                if (hero != null)
                    hero.Update(dt);
                WorldState world = GameApp.Instance.worldState;
                if (Online && world != null)
                    foreach (Player player in world.players)
                        player.Update(dt);
                m_FrameEnemies.Clear();
                // The empty tables are not walked: a walk's enumerator costs more than the frame's
                // other checks.
                if (enemies.Count != 0)
                    foreach (Enemy enemy in enemies.Values)
                        m_FrameEnemies.Add(enemy);
                for (int i = 0; i < m_FrameEnemies.Count; ++i)
                    m_FrameEnemies[i].UpdateFrame(dt);
                m_FrameEnemies.Clear();
                if (npcs.Count != 0)
                {
                    float frame = Time.deltaTime;
                    foreach (Npc npc in npcs.Values)
                        npc.Update(frame);
                }
                if (controlledUnits.Count != 0)
                    foreach (ControlledUnit unit in controlledUnits.Values)
                        unit.Update(dt);
                timedTasks.Tick();
                if (GameApp.Instance.playerData.questLog.IsCompleted(kGateQuest))
                {
                    if (gateObjectB != null && !gateObjectB.activeSelf)
                        gateObjectB.SetActive(true);
                    if (gateObjectA != null && !gateObjectA.activeSelf)
                        gateObjectA.SetActive(true);
                }
            }
            if (effectPools != null)
                for (int i = 0; i < effectPools.Length; ++i)
                    if (effectPools[i] != null)
                        effectPools[i].RecycleExpired();
        }

        public void LateUpdate(float dt)
        {
            if (controlledUnits.Count != 0)
                foreach (ControlledUnit unit in controlledUnits.Values)
                    unit.LateUpdate(dt);
            for (int i = 0; i < pendingRemovals.Count; ++i)
            {
                ControlledUnit unit = pendingRemovals[i];
                RemoveControlledUnit(unit.key);
                if (unit.owner != null)
                    unit.owner.RemoveTrackedUnit(unit.key);
                unit.Release();
            }
            pendingRemovals.Clear();
            LocalHero hero = Hero;
            if (hero != null)
                hero.HoldWeaponPose();
            WorldState world = GameApp.Instance.worldState;
            if (world == null || world.players.Count == 0)
                return;
            byte area = GameApp.Instance.playerData.currentArea;
            foreach (Player player in world.players)
                if (player.teamA == area && player.teamB == world.LevelId)
                    player.ApplyAimPose(dt);
        }

        // Stops the game time for a screen (unless online play runs, which cannot wait) or starts
        // it again; the local player's controller is paused either way.
        public void SetPaused(bool paused)
        {
            if (!paused)
                Time.timeScale = 1f;
            else if (!Online)
                Time.timeScale = 0f;
            LocalHero hero = Hero;
            if (hero != null && hero.controller != null)
                hero.controller.paused = paused;
        }

        public void SetupUnits()
        {
            npcs.Clear();
            taggedObjects.Clear();
            effectsById.Clear();
            if (effectPools != null)
                for (int i = 0; i < effectPools.Length; ++i)
                    if (effectPools[i] != null)
                    {
                        effectPools[i].DestroyRoot();
                        effectPools[i] = null;
                    }
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.enemySpawn))
            {
                var point = go.GetComponent<EnemySpawnPointScript>();
                if (point != null)
                    point.ReleaseSpawned();
            }
            LocalHero hero = Hero;
            if (hero != null)
                hero.ClearZones();
            GameApp.Instance.BundleRegistry.UnloadAll();
            if (hero != null)
            {
                // Online the server hears of each unit the hero leaves with the level (175).
                hero.ReportTrackedUnitsLeft();
                hero.ReleaseTrackedUnits();
                if (hero.collider != null)
                    hero.collider.enabled = false;
            }
            WorldState world = GameApp.Instance.worldState;
            if (Online && world != null)
                foreach (Player player in world.players)
                    player.ReleaseTrackedUnits();
            if (hero != null)
            {
                hero.ClearShield();
                // A kept aura goes on into the next level with the hero.
                if (hero.auraEffect != null && !hero.auraKept)
                    hero.DestroyAttachment();
            }
            if (world != null)
                world.EncounterPhase = 0;
            PrefabBatchLoader.Instance.DestroyAll();
        }

        public void RegisterEnemy(string name, Enemy enemy)
        {
            if (enemies.ContainsKey(name))
            {
                Debug.LogError(kLog + "a second enemy named " + name);
                enemy.Despawn();
                return;
            }
            enemies.Add(name, enemy);
            UserStateHUD.Instance.EnsureUnitEntry(name, enemy);
            LocalHero hero = Hero;
            if (hero != null)
                hero.AddEnemyTimer(enemy);
        }

        public void UnregisterEnemy(string name)
        {
            Enemy enemy;
            if (enemies.TryGetValue(name, out enemy))
            {
                LocalHero hero = Hero;
                if (hero != null)
                    hero.RemoveEnemyTimer(enemy);
                enemies.Remove(name);
            }
            UserStateHUD.Instance.RemoveUnitEntry(name);
        }

        public Enemy GetOrNull(string name)
        {
            Enemy enemy;
            return name != null && enemies.TryGetValue(name, out enemy) ? enemy : null;
        }

        public Npc GetNpc(short number)
        {
            Npc npc;
            if (npcs.TryGetValue(number, out npc))
                return npc;
            Debug.Log(kLog + "no non-player character " + number);
            return null;
        }

        public Npc FindNpcByKind(int kind)
        {
            foreach (Npc npc in npcs.Values)
                if (npc.kind == kind)
                    return npc;
            return null;
        }

        public GameObject GetFirstKindNpcObject()
        {
            Npc npc = FindNpcByKind(1);
            return npc == null ? null : npc.gameObject;
        }

        // The table's character of that number, else the first object of the non-player tag whose
        // component carries it.
        public NpcMarker GetNpcComponent(short number)
        {
            Npc npc;
            if (npcs.TryGetValue(number, out npc) && npc.gameObject != null)
                return npc.gameObject.GetComponent<NpcMarker>();
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.npc))
            {
                var marker = go.GetComponent<NpcMarker>();
                if (marker != null && marker.number == number)
                    return marker;
            }
            return null;
        }

        // Every character refreshes its quest state.
        public void GetOrCreateNpc()
        {
            foreach (Npc npc in npcs.Values)
                npc.RefreshQuestState();
        }

        public void DestroyNpcObject(short number)
        {
            GameObject go = GameObject.Find(GameLiterals.LevelKinds.NpcObjectPrefix + number);
            if (go != null)
                Object.Destroy(go);
        }

        public GameObject[] FindMarkerObjects()
        {
            return GameObject.FindGameObjectsWithTag(TagNames.exploreItem);
        }

        // Controlled units that the server names are registered under this prefix and their key,
        // the name a summon gives itself.
        public const string ControlledUnitPrefix = GameLiterals.LevelKinds.UnitKeyPrefix;

        public ControlledUnit FindByName(string name)
        {
            ControlledUnit unit;
            return name != null && controlledUnits.TryGetValue(name, out unit) ? unit : null;
        }

        public ControlledUnit FindControlledUnit(byte key)
        {
            return FindByName(ControlledUnitPrefix + key);
        }

        public void RegisterControlledUnit(string key, ControlledUnit unit)
        {
            if (controlledUnits.ContainsKey(key))
                return;
            unit.key = key;
            controlledUnits.Add(key, unit);
            unit.Setup(enemies);
        }

        public void RemoveControlledUnit(string key)
        {
            ControlledUnit unit;
            if (key == null || !controlledUnits.TryGetValue(key, out unit))
                return;
            unit.Release();
            controlledUnits.Remove(key);
        }

        public ControlledUnit GetControlledUnit(string key)
        {
            ControlledUnit unit;
            return key != null && controlledUnits.TryGetValue(key, out unit) ? unit : null;
        }

        public void AddUnique(ControlledUnit unit)
        {
            if (!pendingRemovals.Contains(unit))
                pendingRemovals.Add(unit);
        }

        public ControlledUnit CollectFlaggedUnits()
        {
            foreach (ControlledUnit unit in controlledUnits.Values)
                if (unit.activeFlag)
                    return unit;
            return null;
        }

        // A free controlled-unit id: online the local slot in the high nibble. i runs to the table's
        // size, so one is always free.
        public byte ReportUnitsOnline()
        {
            LocalHero hero = Hero;
            bool online = Online;
            int slot = hero == null ? 0 : hero.playerSlot;
            for (int i = 0; ; ++i)
            {
                byte id = (byte)(online ? slot * 16 | i : i);
                if (!controlledUnits.ContainsKey(GameLiterals.LevelKinds.UnitKeyPrefix + id))
                    return id;
            }
        }

        // The stored settings take effect: the first rate on experience, the second on gold. A
        // rate of 0 or below, which no session means, leaves the plain gain. The switch bytes and
        // the limits stay with the settings: the server judges them, nothing here reads them.
        public void ApplySessionSettings()
        {
            experienceRate = sessionSettings.RateA > 0f ? sessionSettings.RateA : 1f;
            goldRate = sessionSettings.RateD > 0f ? sessionSettings.RateD : 1f;
            Debug.Log(kLog + "session rates: experience " + experienceRate.ToString("0.00") + ", gold " + goldRate.ToString("0.00"));
        }

        public static int AtRate(int amount, float rate)
        {
            return (int)(amount * (double)rate);
        }

        public ObjectPool GetEffectPool(int i)
        {
            return effectPools[i];
        }

        public bool ContainsId(int n)
        {
            return usedIds.Contains(n);
        }

        public int UsedIdCount { get { return usedIds.Count; } }

        // Versus modes only: mode 3 runs while other players are there, mode 4 while some player is
        // of another team; mode 5 is left alone.
        public void UpdateVersusClock()
        {
            NetSessionState session = GameApp.Instance.netSession;
            WorldState world = GameApp.Instance.worldState;
            if (!session.IsOnline() || !session.IsVersusMode() || versusClock == null || world == null)
                return;
            if (session.playMode == 3)
                versusClock.running = world.players.Count != 0;
            else if (session.playMode == 4)
            {
                LocalHero hero = Hero;
                bool other = false;
                foreach (Player player in world.players)
                    if (hero != null && player.team != hero.team)
                        other = true;
                versusClock.running = other;
            }
        }

        public void IncrementCounter()
        {
            ++counter;
        }

        public void IgnoreSixValues(int a, int b, int c, int d, int e, int f)
        {
        }
    }
}
