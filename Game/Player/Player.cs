using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A human-controlled character of a scene: the local hero or, online, another player's figure.
    // Its behaviour is a state machine over eighteen shared state objects; the operations are split
    // over this file (model and accessors), Player.Actions (checks and actions), Player.Vitals (hits
    // and vitals), Player.Stats (the local stat recomputation) and Player.Placement (level entry).
    public partial class Player : GameUnit
    {
        public static readonly PlayerMoveState IdleState = new PlayerMoveState();
        public static readonly ScreenState ScreenState = new ScreenState();
        public static readonly PlayerAttackState IdleStepState = new PlayerAttackState();
        public static readonly PlayerAttackEndState IdleReturnState = new PlayerAttackEndState();
        public static readonly PlayerReloadState ReloadState = new PlayerReloadState();
        public static readonly PlayerGrenadeState SpecialWeaponState = new PlayerGrenadeState();
        public static readonly PlayerSweepState MarkerState = new PlayerSweepState();
        public static readonly PlayerThrowState AimedSpecialState = new PlayerThrowState();
        public static readonly PlayerDefeatedState DeadState = new PlayerDefeatedState();
        public static readonly PlayerKnockbackState KnockbackState = new PlayerKnockbackState();
        public static readonly PlayerClearedState WaveEntryState = new PlayerClearedState();
        public static readonly PlayerFailedState WaveHoldState = new PlayerFailedState();
        public static readonly DownState DownState = new DownState();
        public static readonly RespawnCountdownState RespawnCountdownState = new RespawnCountdownState();
        public static readonly PlayerKnockedOutState ProtectedState = new PlayerKnockedOutState();
        public static readonly PlayerHoldPoseState RemoteHoldState = new PlayerHoldPoseState();
        public static readonly PlayerWeaponStowState WeaponSwapState = new PlayerWeaponStowState();
        public static readonly PlayerWeaponDrawState WeaponSwapEndState = new PlayerWeaponDrawState();

        // Seconds the down tween takes, and how far the model sinks in metres.
        public static readonly float DownSeconds = 0.7f;
        public static readonly float DownDepth = -0.8f;

        const string kLog = "player: ";

        public PlayerReviveWindow actionGuard;
        public Weapon currentWeapon;
        public Weapon spareWeapon;
        // Four slots after a rebuild; null entries are empty slots.
        public List<Weapon> items = new List<Weapon>();
        // The quick-use buttons' entries and the timed items the HUD shows.
        public readonly List<QuickUseEntry> quickUseEntries = new List<QuickUseEntry>();
        public readonly List<ActiveItem> activeItems = new List<ActiveItem>();
        public PlayerData data;
        public Transform aimBoneA;
        public Transform aimBoneB;
        public Transform aimRoot;
        // Remote figures only.
        public LimbChain[] limbChains;
        public TwoBoneIkSolver limbSolver;
        // Null when the body child is missing.
        public Collider bodyCollider;
        public CooldownTimer actionTimer;
        public CooldownTimer respawnTimer;
        public CooldownTimer statusTimerA;
        public CooldownTimer statusTimerB;
        public CooldownTimer hitTimer;
        public CooldownTimer shortTimer;
        // The local hero's: started at his death (3 s, 15 s in versus play) and when he goes down.
        public CooldownTimer deathTimer;
        public CooldownTimer downTimer;
        public CooldownTimer spareTimer;
        public PlayerSkillSet skillSet;
        // The skill bar: the skill tree's learned levels and the summons' status records.
        public PlayerUi skillBar;
        // The unit the player has in its sights, or null; the local player's is the HUD's focus.
        public GameUnit target;
        // Companions attached to the player; refunding the tree ends them.
        public int companionCount;
        public Dictionary<int, ControlledUnit> trackedUnits;
        public Dictionary<int, ControlledUnit> liveUnits;
        public CooldownTimer specialWeaponTimer;
        public CooldownTimer markerTimer;
        // Null when the player has none.
        public SpecialWeaponEntry specialWeapon;
        // The worn grenade's combat values, which every hand-grenade throw copies; the defaults
        // while no grenade is worn.
        public GrenadeStats grenadeStats = new GrenadeStats();
        public GameObject markerObject;
        public GameObject markerEffect;
        public CooldownTimer footstepTimer;
        public CooldownTimer hurtSoundTimer;
        public Dictionary<Enemy, CooldownTimer> enemyTimers;
        public GameObject shieldEffect;
        public GameObject attachedEffect;
        public Transform teamBadgeRoot;
        public WeaponModelTask viewModeTicker;
        // Never null after the model is made.
        public PlayerState state;
        public PlayerInputController controller;
        public AimAssist aimAssist;
        public ViewKick viewKick;
        public string footstepSound;
        public int playerId;
        // 0-based position in the session.
        public byte playerSlot;
        public int remoteValue;
        public int counterA;
        public int counterB;
        public int pickupCountB;
        public int counterC;
        public int counterD;
        public int gainedExperience;
        public int startPoints;
        public int pickupCountA;
        public int counterE;
        public float knockbackSpeed;
        public float knockbackStartTime;
        public bool animFlagA;
        public bool animFlagB;
        public int selectedIndex;
        // The share of maxHealth a revived player gets back.
        public float reviveRatio;
        public float baseReviveRatio;
        public int pendingIndex;
        public float verticalSpeed;
        // Seconds; set by the equipment.
        public float statFloatBase;
        public int bonusA, baseBonusA, bonusB, baseBonusB, bonusC, baseBonusC, bonusD, baseBonusD;
        public bool airborne;
        public float lastEvadeChance;
        public int lastDamageReduction, lastElement2, lastElement3, lastElement4, lastStat8;
        public bool viewMode;
        public bool flagB;
        public bool partyLeader;
        public bool readyFlag;
        public bool vitalsPending;
        public int valueE;
        public bool actionBusy;
        // Degrees.
        public float aimAngle;
        public float aimAngleB;
        public bool spawnedFlag;
        public int team;
        public int valueF;
        // The area and the level byte the figure is in.
        // The match's team size as the game start or resume gives it, and the quarter of it.
        public byte teamSize;
        public int teamQuarter;
        public byte teamA;
        public byte teamB;
        // The effective value-pool regeneration delay, seconds.
        public float statFloatA;
        // In [0, 1].
        public float evadeChance;
        public float absorbFactor;
        public int shieldPoints;
        // Set while a screen is open over the play view: the controls ignore the player's input.
        public bool controlPaused;

        public Player()
        {
            items = new List<Weapon>();
            limbSolver = new TwoBoneIkSolver();
            animFlagA = true;
            animFlagB = true;
            selectedIndex = -1;
            actionTimer = new CooldownTimer();
            respawnTimer = new CooldownTimer();
            statusTimerA = new CooldownTimer();
            statusTimerB = new CooldownTimer();
            hitTimer = new CooldownTimer();
            shortTimer = new CooldownTimer();
            deathTimer = new CooldownTimer();
            downTimer = new CooldownTimer();
            spareTimer = new CooldownTimer();
            pendingIndex = -1;
            skillSet = new PlayerSkillSet();
            skillBar = new PlayerUi(this);
            trackedUnits = new Dictionary<int, ControlledUnit>();
            liveUnits = new Dictionary<int, ControlledUnit>();
            specialWeaponTimer = new CooldownTimer();
            markerTimer = new CooldownTimer();
            footstepTimer = new CooldownTimer();
            hurtSoundTimer = new CooldownTimer();
            hitEffectTimer.Start(kHitEffectSeconds, true);
            enemyTimers = new Dictionary<Enemy, CooldownTimer>();
        }

        public virtual bool IsLocalPlayer()
        {
            return false;
        }

        public void ChangeState(PlayerState next)
        {
            state = next;
        }

        public PlayerState State { get { return state; } set { state = value; } }
        public bool IsDown { get { return actionGuard != null && actionGuard.Active; } }
        public List<Weapon> Items { get { return items; } }
        public PlayerData Data { get { return data; } }

        // Blocked: down, so no action check passes.
        protected bool Blocked
        {
            get { return actionGuard != null && actionGuard.Active; }
        }

        // Builds and binds the figure's body; runs once, right after construction.
        public virtual void CreateModel()
        {
            unitType = 1;
            GameObject body = CharacterModelBuilder.Instance.CreateModelFor(data, this);
            if (body == null)
                body = new GameObject(GameLiterals.Hero.BodyName);
            Bind(body);
            Object.DontDestroyOnLoad(body);

            var markerPrefab = Resources.Load(IsLocalPlayer() ? GameLiterals.Hero.MarkerPrefab : GameLiterals.Hero.RemoteMarkerPrefab) as GameObject;
            Transform markerBone = transform.Find(GameLiterals.Hero.MarkerBone);
            if (markerBone != null && markerPrefab != null)
            {
                markerObject = (GameObject)Object.Instantiate(markerPrefab, markerBone.position, markerBone.rotation);
                markerObject.transform.parent = markerBone;
                markerObject.SetActive(false);
            }

            worldState = GameApp.Instance.GetWorldState();
            GameObject start = GameObject.FindWithTag(TagNames.heroStart);
            if (start != null)
            {
                transform.position = start.transform.position;
                // The start's glow marks the local hero's arrival and fades out by itself.
                MaterialFader glow = IsLocalPlayer() ? start.GetComponentInChildren<MaterialFader>() : null;
                if (glow != null)
                    glow.Show(1f);
            }

            body.name = GameLiterals.Hero.BodyName;
            Transform modelRoot = transform.Find(GameLiterals.Hero.ModelRoot);
            animationObject = modelRoot != null ? modelRoot.gameObject : body;
            animation = animationObject.GetComponent<Animation>();

            if (IsLocalPlayer())
            {
                BuildLoadout();
                EquipArmour();
            }
            airborne = true;
            counterA = counterB = pickupCountB = gainedExperience = counterC = counterD = 0;
            state = IdleState;
            controller = new PlayerInputController();
            aimAssist = new AimAssist();
            viewKick = new ViewKick();
            skillSet.Bind(this);
            ResetStats();
            if (IsLocalPlayer())
            {
                Health = 0;
                ValuePool = 0;
                data.RecalculateLevel();
            }
            RecomputeStats();
            state = IdleState;
            actionGuard = new PlayerReviveWindow(this);
            startPoints = data != null ? data.points : 0;
            vitalsPending = true;
            actionBusy = false;
            spawnedFlag = false;
            hitTimer.Start(1f, false);
            shortTimer.Start(0.3f, false);
            aimRoot = transform.Find(GameLiterals.Hero.AimRoot);
            // Without a model root child the body itself carries the bones.
            if (modelRoot == null)
                modelRoot = transform;
            if (!IsLocalPlayer())
            {
                aimBoneA = modelRoot.Find(GameLiterals.Hero.AimBoneA);
                aimBoneB = modelRoot.Find(GameLiterals.Hero.AimBoneB);
                limbChains = new[] {
                    new LimbChain(modelRoot.Find(GameLiterals.Hero.RightArm), modelRoot.Find(GameLiterals.Hero.RightForearm),
                                  modelRoot.Find(BonePaths.rightHand)),
                    new LimbChain(modelRoot.Find(GameLiterals.Hero.LeftArm), modelRoot.Find(GameLiterals.Hero.LeftForearm),
                                  modelRoot.Find(BonePaths.leftHand)),
                };
            }
            Transform bodyChild = transform.Find(GameLiterals.Hero.BodyColliderChild);
            if (bodyChild != null)
            {
                bodyCollider = bodyChild.GetComponent<Collider>();
                // The local hero's body is moved by its transform; the level's zones (area and
                // segment triggers) see such a body only as a kinematic rigid body.
                if (IsLocalPlayer() && bodyCollider != null && bodyCollider.attachedRigidbody == null)
                {
                    var zoneBody = bodyChild.gameObject.AddComponent<Rigidbody>();
                    zoneBody.isKinematic = true;
                    zoneBody.useGravity = false;
                }
            }
            else
                Debug.Log(kLog + "no body collider child " + GameLiterals.Hero.BodyColliderChild);
            baseReviveRatio = 0.25f;
            reviveRatio = 0.25f;
            footstepSound = GameLiterals.Hero.FootstepSound;
            footstepTimer.Start(0.4f, true);
            hurtSoundTimer.Start(5f, true);
            markerTimer.Start(1f, true);
            specialWeaponTimer.Start(2f, true);
            shieldPoints = 0;
            bonusA = baseBonusA = bonusB = baseBonusB = bonusC = baseBonusC = bonusD = baseBonusD = 0;
        }

        public void AddExperience(int amount)
        {
            gainedExperience += amount;
            data.GainExperience(amount);
        }

        public void EquipWeapon(Weapon weapon)
        {
            if (weapon == null)
                return;
            if (currentWeapon != null)
            {
                if (IsLocalPlayer() && viewMode)
                    ResetState(false);
                currentWeapon.Hide();
                currentWeapon.SetVisible(false);
            }
            currentWeapon = weapon;
            weapon.Show();
            weapon.SetVisible(true);
            if (data != null)
                data.SetWeapon(weapon.WeaponType, weapon.Grade);
        }

        public void EquipSpareWeapon()
        {
            EquipWeapon(spareWeapon);
        }

        public void ShowWeaponModel(bool show)
        {
            if (!show && currentWeapon != null)
                currentWeapon.SetVisible(false);
            Transform modelRoot = transform == null ? null : transform.Find(GameLiterals.Hero.ModelRoot);
            if (modelRoot != null)
            {
                for (int i = 0; i < modelRoot.childCount; ++i)
                {
                    Transform child = modelRoot.GetChild(i);
                    if (child.name == GameLiterals.Hero.WeaponPart && child.renderer != null)
                        child.renderer.enabled = show;
                }
            }
            if (show && currentWeapon != null)
                currentWeapon.SetVisible(true);
        }

        // The first carried weapon of a weapon id (its type); null when none is carried.
        public Weapon FindLoadoutWeapon(int id)
        {
            foreach (Weapon weapon in items)
                if (weapon != null && weapon.WeaponType == id)
                    return weapon;
            return null;
        }

        // The carried weapons as the loadout messages carry them: the weapon's type and grade, an
        // empty slot {0, 0}.
        public List<WeaponInfo> WeaponInfos()
        {
            var infos = new List<WeaponInfo>(items.Count);
            foreach (Weapon weapon in items)
                infos.Add(weapon == null ? default(WeaponInfo) : new WeaponInfo(weapon.WeaponType, weapon.Grade));
            return infos;
        }

        public float GetKnockbackElapsed()
        {
            return Time.time - knockbackStartTime;
        }

        public bool IsKnockbackOver()
        {
            return GetKnockbackElapsed() > 0.5f;
        }

        public void ClearPendingIndex()
        {
            pendingIndex = -1;
        }

        // The hooks the local hero and the remote figures replace.
        public virtual void StartZoneHook() { }
        public virtual void EmptyHook() { }
        public virtual void GoDown() { }
        public virtual bool IsActionTimerReady() { return false; }
        public virtual bool IsRespawnTimerReady() { return false; }
        public virtual bool IsDownTimerReady() { return false; }
        public virtual bool IsFirstTimerReady() { return false; }
        public virtual void OnValuePoolExhausted() { }
        public virtual void RefreshAccessories() { }
        public virtual void SelectWeapon(int index) { }
        public virtual bool IsAvailable() { return true; }

        // The team-mate frame of another player in the local player's place; it comes with the
        // remote figures.
        // A summon leaving the level: its entry goes by the key the level context keeps it under.
        public void RemoveTrackedUnit(string key)
        {
            foreach (KeyValuePair<int, ControlledUnit> entry in trackedUnits)
                if (entry.Value.key == key)
                {
                    trackedUnits.Remove(entry.Key);
                    return;
                }
        }
    }
}
