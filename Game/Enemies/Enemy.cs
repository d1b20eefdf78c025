using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The unit of every hostile creature and the base of the enemy kinds. A plain object: the world
    // state makes it and sets its identity, the spawner binds it to a model from its kind's bundle,
    // the level's unit loop runs UpdateFrame, and Despawn takes the model away again (the object
    // stays in the world tables and may be spawned again). This file holds the data, the set-up from
    // the enemy table and the model's life; the states, senses, hits and death are the other parts.
    public partial class Enemy : GameUnit
    {
        const string kLog = "enemy: ";

        public static readonly EnemyState[] States;
        public static readonly EnemyIdleState IdleState;
        public static readonly EnemyWanderState WanderState;
        public static readonly EnemyCombatReadyState CombatReadyState;
        public static readonly EnemyChaseState ChaseState;
        public static readonly EnemyAttackState AttackState;
        public static readonly EnemyHurtState HurtState;
        public static readonly EnemyDeadState DeadState;
        public static readonly EnemyReturnHomeState ReturnHomeState;
        public static readonly EnemyAlertedState AlertedState;
        public static readonly EnemySpecialState SpecialState;
        public static readonly EnemyRemovedState RemovedState;
        // Read as entry (member index mod 5).
        public static readonly float[] StateTuning = { 1f, 0.9f, 1.1f, 0.95f, 1.05f };

        // Config ids already reported missing: one line per id.
        static readonly HashSet<int> s_MissingConfigs = new HashSet<int>();

        static Enemy()
        {
            IdleState = new EnemyIdleState();
            WanderState = new EnemyWanderState();
            CombatReadyState = new EnemyCombatReadyState();
            ChaseState = new EnemyChaseState();
            AttackState = new EnemyAttackState();
            HurtState = new EnemyHurtState();
            DeadState = new EnemyDeadState();
            ReturnHomeState = new EnemyReturnHomeState();
            AlertedState = new EnemyAlertedState();
            SpecialState = new EnemySpecialState();
            RemovedState = new EnemyRemovedState();
            States = new EnemyState[] {
                IdleState, WanderState, CombatReadyState, ChaseState, AttackState, HurtState, DeadState,
                ReturnHomeState, AlertedState, SpecialState, RemovedState,
            };
        }

        // Fires once as a clip passes a point: Passed(t) is true when the last recorded time was below
        // the key and t is at or past it, or when t went back (the clip restarted).
        public struct AnimationKey
        {
            public float keyTime;
            public float lastTime;

            public AnimationKey(float key)
            {
                keyTime = key;
                lastTime = 0f;
            }

            public bool Passed(float t)
            {
                float last = lastTime;
                lastTime = t;
                return last < keyTime && t >= keyTime || t < last;
            }

            // Quiet until the recorded time falls below the key again.
            public void Disarm()
            {
                lastTime = keyTime;
            }
        }

        public CooldownTimer hitEffectTimer = new CooldownTimer();
        public CooldownTimer corpseTimer = new CooldownTimer();
        public CooldownTimer removeTimer = new CooldownTimer();
        public CooldownTimer alertCheckTimer = new CooldownTimer();
        public CooldownTimer leashCheckTimer = new CooldownTimer();
        public CooldownTimer targetSelectTimer = new CooldownTimer();
        public CooldownTimer staggerTimer = new CooldownTimer();
        public CooldownTimer turnTimer = new CooldownTimer();
        // Not started; the kinds use them.
        public CooldownTimer extraTimer1 = new CooldownTimer();
        public CooldownTimer extraTimer2 = new CooldownTimer();
        // One of States (or a kind's own); null before the first spawn.
        public EnemyState state;
        public EnemyConfig config;
        // Exists only while the model does.
        public NavMeshAgent navAgent;
        // Its transform is the enemy's home; null before the spawner hands the enemy over.
        public EnemyGroupBase group;
        public RaycastHit lastRayHit;
        public GameObject[] attachObjects;
        public Transform effectAnchor;
        public Transform secondAnchor;
        // The threat table: damage dealt by each engaged player (online).
        public Dictionary<Player, int> damageByPlayer = new Dictionary<Player, int>();
        public List<Player> engagedPlayers = new List<Player>();
        public Player localPlayer;
        // Null when the enemy fights nobody.
        public GameUnit target;
        public object spawnRecord;
        public string attachmentPath = "";
        public GameObject attachmentObject;
        public List<object> extraList = new List<object>();
        // Renderers whose materials fade when the body is removed, by key.
        public Dictionary<string, Renderer> fadeRenderers = new Dictionary<string, Renderer>();
        public int configId;
        // Enemy table column 3.
        public string modelName;
        // 1 or more.
        public byte level;
        // Enemy table column 2: reported to the quest progress on death.
        public short kindCode;
        public int expReward;
        public int goldReward;

        // Enemy table columns 9 to 54; the pairs keep the table's value as base and the level's
        // multiple as current.
        public float attackInterval;
        public float idleTime;
        public float walkSpeed;
        public float specialSpeed, baseSpecialSpeed;
        public float runSpeed, baseRunSpeed;
        public int hearRange;
        public int sightRange;
        // Degrees.
        public int sightAngle;
        public int leashRange;
        public float attackRange;
        public int paramC22;
        public int attackPower, baseAttackPower;
        public int paramC24, baseParamC24;
        public int paramC25, paramC26;
        public int paramC27, baseParamC27;
        public float paramC28;
        public int paramC29, baseParamC29;
        public float paramC30;
        public int paramC31, paramC32, paramC33, paramC34;
        public int paramC35, baseParamC35;
        public int paramC36, baseParamC36;
        public float paramC37, paramC38;
        public int paramC39;
        public float paramC40, paramC41;
        public int paramC42, baseParamC42;
        public int paramC43, baseParamC43;
        public float paramC44, paramC45;
        public int paramC46;
        public float paramC47, paramC48;
        public int paramC49;
        public float paramC50, paramC51;
        public int paramC52, paramC53, paramC54;

        public bool playsAlertAnimation;
        public bool hasSpecialPhase;
        public float specialHealthRatio = 0.4f;
        // Seconds of game time.
        public float lastActionTime, wanderStartTime, lastRepathTime, lastSyncTime;
        // An EnemyType value: 13-26 champions, above 26 bosses.
        public int enemyType;
        // The enemy turns its body itself rather than the agent.
        public bool manualRotation;
        public bool isActive;
        public Ray probeRay;
        public Vector3 targetPoint;
        public Vector3 lookPoint;
        public Vector3 moveTarget;
        public Vector3 auxPoint;
        // Radians per frame.
        public float turnStep;
        public float turnSpeedFactor = 0.1f;
        public float eyeHeight = 0.5f;
        // Degrees per second.
        public float turnRate = 720f;
        // Navigation layers 2 and 3.
        public int navWalkableMask = 12;
        public float navBaseOffset;
        public float navStoppingDistance = 0.5f;
        public bool lastHitFlag;
        public float groundHeight = GameLimits.defaultGroundHeight;
        public bool canStagger = true;
        public bool corpseLanded;
        public bool specialUsed;
        public bool kindFlag;
        public int reservedInt;
        public float syncInterval = 1f;
        // A network correction, spread over syncSteps frames.
        public Vector3 syncCorrection;
        public int syncStep;
        public int syncSteps = 30;
        public float returnStartTime;
        public float returnTimeout = 8f;
        public bool onOffMeshLink;
        public float savedSpeed;
        public int killerId;
        // 0 a scene enemy; 2 turns off the proximity engage, the leash and the return home.
        public int spawnMode;
        // The spawn point's index (spawn points and groups share one range); used when the enemy
        // has no group.
        public byte spawnIndex;
        public byte memberIndex;
        // The status records summons and traps put on the enemy.
        public readonly PlayerUi skillContainer = new PlayerUi();
        public byte variantFlag;
        // This client runs the enemy's decisions.
        public bool isAuthority;
        public bool wasDamaged;
        public Vector3 spawnPosition;

        // Drops rolled on landing, spawned and emptied within the same call.
        public readonly List<PreSpawnBuffer> pendingDrops = new List<PreSpawnBuffer>();

        // Vitals from snapshots are not applied while set.
        public bool keepVitals;
        // The player ids that the enemy tracks, as the last snapshot named them.
        public readonly List<int> trackedIds = new List<int>();

        public Enemy()
        {
            hitEffectTimer.Start(0.3f, false);
            alertCheckTimer.Start(1f, false);
            leashCheckTimer.Start(1f, false);
            targetSelectTimer.Start(3f, true);
            turnTimer.Start(0.3f, true);
        }

        static GameApp App { get { return GameApp.Instance; } }

        public byte MemberIndex { get { return memberIndex; } set { memberIndex = value; } }
        public byte SpawnFlag { get { return variantFlag; } set { variantFlag = value; } }
        public bool IsAuthority { get { return isAuthority; } set { isAuthority = value; } }
        public bool WasDamaged { get { return wasDamaged; } set { wasDamaged = value; } }
        public int ConfigId { get { return configId; } set { configId = value; } }
        public byte Level { get { return level; } set { level = value; } }
        public object SpawnRecord { get { return spawnRecord; } set { spawnRecord = value; } }
        public EnemyState State { get { return state; } }
        public GameUnit Target { get { return target; } }
        public bool IsActive { get { return isActive; } }
        public int GoldReward { get { return goldReward; } }
        public float GroundHeight { get { return groundHeight; } }
        public List<object> ExtraList { get { return extraList; } }
        public int ReservedInt { get { return reservedInt; } }
        public CooldownTimer HitEffectTimer { get { return hitEffectTimer; } }
        public float MemberIndexFactor { get { return StateTuning[memberIndex % StateTuning.Length]; } }

        public float SpeedModifier
        {
            get { return statusEffects.moveSpeedPercent; }
            set { statusEffects.moveSpeedPercent = value; }
        }

        // The group's number when the enemy has a group, else its own.
        public byte GroupId
        {
            get { return group != null ? group.groupId : spawnIndex; }
            set { spawnIndex = value; }
        }

        public Vector3 GetSpawnPosition() { return spawnPosition; }
        public void SetSpawnPosition(Vector3 p) { spawnPosition = p; }
        public Vector3 GetAuxPoint() { return auxPoint; }
        public void SetAuxPoint(Vector3 p) { auxPoint = p; }
        public void SetMoveTarget(Vector3 p) { moveTarget = p; }
        public void SetGroup(EnemyGroupBase g) { group = g; }
        public bool IsChampionKind() { return enemyType >= 13 && enemyType <= 26; }
        public virtual bool IsBossKind() { return enemyType > 26; }
        public virtual bool TakesPost() { return false; }
        public virtual bool IsExtraStateActive() { return false; }
        public virtual bool IsDamageReduced() { return false; }
        public virtual bool IsInBonusState() { return false; }
        public virtual bool TryCustomBehaviour() { return false; }
        public virtual void DefaultNoOpHook() { }

        public string GetConfigName()
        {
            return config != null ? config.name : null;
        }

        // Alive and targetable: spawned, and neither dead nor removed.
        public bool IsInPlay()
        {
            return isActive && state != DeadState && state != RemovedState;
        }

        public virtual bool IsTargetable()
        {
            return IsInPlay();
        }

        public override bool CanAct()
        {
            return IsInPlay();
        }

        public float TimeSinceLastAction() { return Time.time - lastActionTime; }
        public void StampActionTime() { lastActionTime = Time.time; }
        public void StampActionTimeJittered() { lastActionTime = Time.time + Random.Range(-0.5f, 0.5f); }
        public float TimeSinceWanderStart() { return Time.time - wanderStartTime; }
        public void StampWanderStart() { wanderStartTime = Time.time; }
        public float TimeSinceLastSync() { return Time.time - lastSyncTime; }
        public void StampSync() { lastSyncTime = Time.time; }
        public float TimeSinceReturnStart() { return Time.time - returnStartTime; }
        public void StampReturnStart() { returnStartTime = Time.time; }

        // In set-up order; kinds call the base first and then set their own flags.
        public virtual void InitCombatDefaults()
        {
            unitType = 3;
            levelContext = App.levelContext;
            worldState = App.worldState;
            localPlayer = worldState != null ? worldState.LocalPlayer : null;
            specialHealthRatio = 0.4f;
            turnSpeedFactor = 0.1f;
            turnRate = 720f;
            navWalkableMask = 1 << 3 | 1 << 2;
            navBaseOffset = 0f;
            eyeHeight = 0.5f;
            syncInterval = 1f;
            ApplyConfig();
            if (config == null)
                return;
            attachmentPath = EnemyLiterals.AttachmentPath;
            lastHitFlag = false;
            syncTimer.Start(1f, true);
            regenDelayTimer.Start(config.float11, true);
            isActive = manualRotation = playsAlertAnimation = hasSpecialPhase = specialUsed = false;
            target = null;
            alertCheckTimer.Start(1f, false);
            leashCheckTimer.Start(1f, false);
            targetSelectTimer.Start(3f, true);
            staggerTimer.Start(config.float10, true);
            turnTimer.Start(0.3f, true);
            lastRepathTime = Time.time;
            hitEffectTimer.Start(0.3f, false);
            wasDamaged = false;
            canStagger = true;
            UpdateStatusEffects();
            dotTimer.Start(1f, false);
        }

        // Whether InitCombatDefaults found the enemy's record; the world state drops an enemy
        // without one.
        public bool HasConfig { get { return config != null; } }

        // A missing record stops the set-up here: config stays null and the id is logged once.
        public virtual void ApplyConfig()
        {
            EnemyConfig c;
            if (!GameConfig.Instance.enemiesById.TryGetValue(configId, out c))
            {
                config = null;
                if (s_MissingConfigs.Add(configId))
                    Debug.LogError("enemy config " + configId + " missing");
                return;
            }
            config = c;
            // The HUD's frames show it localized: without it every enemy's frame is nameless.
            displayName = EnemyLiterals.NameTextPrefix + c.name;
            modelName = c.model;
            baseMaxHealth = c.baseHealth;
            maxHealth = Scaled(c.baseHealth);
            Health = maxHealth;
            baseMaxValue = c.baseShield;
            maxValue = Scaled(c.baseShield);
            ValuePool = maxValue;
            kindCode = c.value2;
            expReward = c.value7;
            goldReward = c.value8;
            attackInterval = c.float9;
            staggerTimer.Start(c.float10, true);
            regenDelayTimer.Start(c.float11, true);
            baseValueRegen = c.baseShieldRegen;
            valueRegen = Scaled(c.baseShieldRegen);
            idleTime = c.float13;
            walkSpeed = c.float14;
            specialSpeed = baseSpecialSpeed = c.float15;
            runSpeed = baseRunSpeed = c.float16;
            hearRange = c.value17;
            sightRange = c.value18;
            sightAngle = c.value19;
            leashRange = c.value20;
            attackRange = c.float21;
            paramC22 = c.value22;
            attackPower = baseAttackPower = c.value23;
            paramC24 = baseParamC24 = c.value24;
            paramC25 = c.value25;
            paramC26 = c.value26;
            paramC27 = baseParamC27 = c.value27;
            paramC28 = c.float28;
            paramC29 = baseParamC29 = c.value29;
            paramC30 = c.float30;
            paramC31 = c.value31;
            paramC32 = c.value32;
            paramC33 = c.value33;
            paramC34 = c.value34;
            paramC35 = baseParamC35 = c.value35;
            paramC36 = baseParamC36 = c.value36;
            paramC37 = c.float37;
            paramC38 = c.float38;
            paramC39 = c.value39;
            paramC40 = c.float40;
            paramC41 = c.float41;
            paramC42 = baseParamC42 = c.value42;
            paramC43 = baseParamC43 = c.value43;
            paramC44 = c.float44;
            paramC45 = c.float45;
            paramC46 = c.value46;
            paramC47 = c.float47;
            paramC48 = c.float48;
            paramC49 = c.value49;
            paramC50 = c.float50;
            paramC51 = c.float51;
            paramC52 = c.value52;
            paramC53 = c.value53;
            paramC54 = c.value54;
            ApplyLevelScaling();
        }

        // v x L x (1 + L / 30) truncated; the product v x L is an integer first.
        public int Scaled(int v)
        {
            int product = v * level;
            return (int)(product * (1.0 + level / 30.0));
        }

        // Both ends included.
        public static byte DrawLevel(int minLevel, int maxLevel)
        {
            return (byte)Random.Range(minLevel, maxLevel + 1);
        }

        public static float CoopHealthFactor(int players)
        {
            switch (players)
            {
                case 1: return 1f;
                case 2: return 1.75f;
                case 3: return 2.5f;
                case 4: return 3.25f;
            }
            return 1f;
        }

        // Runs again whenever the number of players changes. The co-op factor applies to the
        // maxima; health and shield keep their share of the maximum they had before this call, so a
        // second run does not multiply them again.
        public virtual void ApplyLevelScaling()
        {
            int oldMaxHealth = maxHealth;
            int oldMaxShield = maxValue;
            maxHealth = Scaled(baseMaxHealth);
            maxValue = Scaled(baseMaxValue);
            valueRegen = Scaled(baseValueRegen);
            int p = App.playerData != null && App.playerData.record != null ? App.playerData.record.level : 1;
            expReward = level - p >= 2 ? (p + 2) * 10 : level * 10;
            goldReward = level * 5;
            attackPower = baseAttackPower * level;
            paramC24 = baseParamC24 * level;
            paramC27 = baseParamC27 * level;
            paramC29 = baseParamC29 * level;
            paramC35 = baseParamC35 * level;
            paramC42 = baseParamC42 * level;
            paramC36 = baseParamC36 * level;
            paramC43 = baseParamC43 * level;
            if (IsBossKind())
            {
                expReward *= 10;
                goldReward *= 5;
            }
            if (IsChampionKind())
            {
                expReward *= 3;
                goldReward *= 3;
            }
            NetSessionState session = App.netSession;
            if (session.IsOnline() && session.IsCoopMode())
            {
                int players = (worldState != null ? worldState.players.Count : 0) + 1;
                float f = CoopHealthFactor(players);
                maxHealth = (int)(maxHealth * f);
                maxValue = (int)(maxValue * f);
            }
            Health = KeepShare(Health, oldMaxHealth, maxHealth);
            ValuePool = KeepShare(ValuePool, oldMaxShield, maxValue);
            if (Health > maxHealth)
                Health = maxHealth;
            if (ValuePool > maxValue)
                ValuePool = maxValue;
        }

        // value of oldMax as the same share of newMax, truncated; unchanged where a maximum is 0.
        static int KeepShare(int value, int oldMax, int newMax)
        {
            if (oldMax == 0 || newMax == 0 || oldMax == newMax)
                return value;
            return (int)(value * ((double)newMax / oldMax));
        }

        // The kind's main bundle holds its model, then every extra bundle must be in.
        public virtual bool AreAssetsReady()
        {
            string main = EnemyLiterals.MainBundle(enemyType);
            BundleRegistry bundles = App.BundleRegistry;
            if (main == null || !bundles.HasMainAsset(main))
                return false;
            foreach (string extra in EnemyLiterals.ExtraBundles(enemyType))
                if (!bundles.HasMainAsset(extra))
                    return false;
            return true;
        }

        public virtual void Spawn()
        {
            levelContext = App.levelContext;
            worldState = App.worldState;
            GameObject go = App.BundleRegistry.InstantiateGameObject(EnemyLiterals.MainBundle(enemyType));
            if (go == null)
            {
                Debug.LogError(kLog + unitName + ": no model in bundle " + EnemyLiterals.MainBundle(enemyType));
                return;
            }
            Bind(go);
            transform.position = spawnPosition;
            go.name = unitName;
            animation = go.GetComponent<Animation>();
            rigidbody = go.GetComponent<Rigidbody>();
            collider = go.GetComponent<Collider>();
            ApplySkin();
            if (!string.IsNullOrEmpty(attachmentPath))
            {
                var prefab = Resources.Load(attachmentPath) as GameObject;
                if (prefab != null)
                {
                    attachmentObject = (GameObject)Object.Instantiate(prefab);
                    attachmentObject.transform.parent = transform;
                    attachmentObject.transform.localPosition = Vector3.zero;
                    attachmentObject.transform.localScale = Vector3.one;
                }
            }
            if (target == null && worldState != null && worldState.LocalPlayer != null)
            {
                target = worldState.LocalPlayer;
                if (target.transform != null)
                    targetPoint = target.transform.position;
            }
            if (spawnMode != 0)
                EnterCombatReady();
            EnterIdleAfterCombat();
            CreateNavAgent();
            FindAttachPoints();
            isActive = true;
            corpseLanded = kindFlag = onOffMeshLink = false;
            savedSpeed = 0f;
        }

        public virtual string GetSkinChildName()
        {
            return "";
        }

        public virtual void ApplySkin()
        {
            Transform skin = transform.Find(GetSkinChildName());
            if (skin == null)
                return;
            Renderer renderer = skin.renderer;
            if (IsChampionKind() && renderer != null)
            {
                Material[] materials = renderer.sharedMaterials;
                string[] extras = EnemyLiterals.ExtraBundles(enemyType);
                if (materials.Length > 0 && materials[0] != null && extras.Length > 0)
                {
                    Texture2D texture = App.BundleRegistry.InstantiateTexture(extras[0]);
                    if (texture != null)
                        renderer.material.mainTexture = texture;
                }
            }
            if (!fadeRenderers.ContainsKey(EnemyLiterals.SkinKey) && renderer != null)
                fadeRenderers.Add(EnemyLiterals.SkinKey, renderer);
        }

        public virtual void FindAttachPoints()
        {
            FindAttachPoints(EnemyLiterals.EffectAnchorPath, EnemyLiterals.SecondAnchorPath);
        }

        protected void FindAttachPoints(string first, string second)
        {
            effectAnchor = transform.Find(first);
            secondAnchor = transform.Find(second);
            attachObjects = new GameObject[2];
            attachObjects[0] = effectAnchor != null ? effectAnchor.gameObject : null;
            attachObjects[1] = secondAnchor != null ? secondAnchor.gameObject : null;
        }

        // Harmless twice and at any time.
        public virtual void Despawn()
        {
            isActive = wasDamaged = corpseLanded = false;
            fadeRenderers.Clear();
            target = null;
            StopNavAgent();
            if (gameObject != null)
            {
                Object.Destroy(gameObject);
                gameObject = null;
                animationObject = null;
                attachmentObject = null;
            }
            transform = null;
            animation = null;
            UserStateHUD.Instance.RemoveUnitEntry(unitName);
        }

        // True when neither the local player nor (once he is down) any remote player is alive.
        public bool AreAllPlayersDead()
        {
            if (localPlayer != null && localPlayer.CanAct())
                return false;
            if (worldState != null)
                foreach (Player p in worldState.players)
                    if (p.CanAct())
                        return false;
            return true;
        }
    }
}
