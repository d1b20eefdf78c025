using TarneEngine;

namespace TarneGame
{
    // Kind 29: a walking mech whose upper body turns on its own. It waits 10000 units under the
    // level until revealed, rises with the scene objects tagged for it and fights once the level
    // starts its fight: it walks toward the players while its gun bursts, fires missile salvos,
    // stomps, leaps home to fire a charged triple beam or a shell barrage, answers every 20 % of
    // health lost with a beam and, below 20 %, turns berserk and fires nothing but beams. Dead, it
    // falls, burns, blasts those near it and is removed.
    //
    // Its record: action interval (9), walk speed (14), stomp range (21), beam damage (24), stomp
    // (27) and slam (29) damage, gun damage (35), missile damage (36), gun (37) and missile (38)
    // intervals, burst length (39), missile speed (40) and radius (41), death-blast damage (42),
    // shell damage (43), blast radius (48), salvos (49).
    public class MechBoss : BossEnemy
    {
        public const int kStompCode = 'L';
        public const int kMissileCode = 'M';
        public const int kGunCode = 'N';
        public const int kBarrageCode = 'O';
        public const int kLeapCode = 'P';
        public const int kBeamCode = 'Q';
        public const int kWalkCode = 'R';
        public const int kStopCode = 'S';
        const float kRiseDepth = 12f;
        const float kRiseSpeed = 3f;
        const float kDormantDepth = 10000f;
        const float kShoveKnockback = 5f;
        const float kHitKnockback = 20f;
        // Squared: 4, 5, 8, 10 and 20 units.
        const float kShoveReach = 16f;
        const float kArrivalReach = 25f;
        const float kStompReach = 64f;
        const float kSlamReach = 100f;
        const float kHomeReach = 400f;
        const float kLowHomeReach = 4f;
        const float kLeapGravity = 20f;
        const float kSlamGravity = 40f;
        const int kTracerPool = 5;
        const int kBlastPlayerMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer;
        const int kBlastAllyMask = 1 << LayerNumbers.weakPointLayer | 1 << LayerNumbers.obstacleLayer;
        const int kGunMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer
                           | 1 << LayerNumbers.unitLayer | 1 << LayerNumbers.weakPointLayer;

        public static readonly EnemyKindState<MechBoss> StompState = new EnemyKindState<MechBoss>(e => e.UpdateStomp());
        public static readonly EnemyKindState<MechBoss> MissileSalvoState = new EnemyKindState<MechBoss>(e => e.UpdateMissileSalvo());
        public static readonly EnemyKindState<MechBoss> MissileAimState = new EnemyKindState<MechBoss>(e => e.UpdateMissileAim());
        public static readonly EnemyKindState<MechBoss> GunBurstState = new EnemyKindState<MechBoss>(e => e.UpdateGunBurst());
        public static readonly EnemyKindState<MechBoss> RiseState = new EnemyKindState<MechBoss>(e => e.UpdateRise());
        public static readonly EnemyKindState<MechBoss> BarrageRecoverState = new EnemyKindState<MechBoss>(e => e.UpdateBarrageRecover());
        public static readonly EnemyKindState<MechBoss> BarrageWindupState = new EnemyKindState<MechBoss>(e => e.UpdateBarrageWindup());
        public static readonly EnemyKindState<MechBoss> BarrageFireState = new EnemyKindState<MechBoss>(e => e.UpdateBarrageFire());
        public static readonly EnemyKindState<MechBoss> SlamState = new EnemyKindState<MechBoss>(e => e.UpdateSlam());
        public static readonly EnemyKindState<MechBoss> LeapState = new EnemyKindState<MechBoss>(e => e.UpdateLeap());
        public static readonly EnemyKindState<MechBoss> ApexState = new EnemyKindState<MechBoss>(e => e.UpdateApex());
        public static readonly EnemyKindState<MechBoss> BeamState = new EnemyKindState<MechBoss>(e => e.UpdateBeam());

        public UnitBase upperBody;
        public Animation upperBodyAnimation;
        public int[] stompChance = new int[2];
        public int[] gunChance = new int[2];
        public int[] missileVariantChance = new int[2];
        public Transform aimPivot;
        public Transform muzzle;
        public Transform missileLaunchPoint;
        public Transform launchEffectPoint;
        public Transform footPoint;
        public Transform[] shellLaunchPoints = new Transform[4];
        public GameObject[] risingObjects = new GameObject[0];
        // Null while no tagged object rose.
        public Vector3[] risingObjectPlaces;
        public GameObject beamCharge;
        public GameObject beamImpact;
        public GameObject[] beams = new GameObject[3];
        public GameObject muzzleFlash;
        // Paces the upper body's re-aiming: 2 s.
        public CooldownTimer aimTimer = new CooldownTimer();
        public CooldownTimer stepSoundTimer = new CooldownTimer();
        public CooldownTimer riseHoldTimer = new CooldownTimer();
        public float[] shellFuse = { 5f, 3f };
        public Vector3 homePosition;
        public Vector3 leapVelocity;
        public int missileLoops;
        public bool isMoving;
        public bool isAiming;
        public Vector3 moveDestination;
        public bool hasRisen;
        public bool isReleased;
        public int missileVariant;
        public float moveStartTime, maxMoveTime = 10f;
        public float stopTime, restTime = 5f;
        public float apexTime, apexHold = 0.01f;
        public float aimStartTime, maxAimTime = 2f;
        public float slamClipTime;
        public bool hasLanded;
        public bool missilesAllowed = true;
        public int gunShots;
        public bool stompEffectDone, leapEffectDone, deathBlastDone, beamsOn, beamsDone;
        public int leapMode;
        public int barrageVariant;
        public float healthStep = 0.2f;
        public float lowHealthFraction = 0.2f;
        public float criticalHealthFraction = 0.1f;
        public int healthStepsTaken;
        public float lastBarrageTime, barrageInterval = 30f;
        public int fanShellCount = 20;
        public bool isBerserk;
        // The aim pivot's turn: radians a frame toward aimPoint.
        public Vector3 aimPoint;
        public float aimTurnRate;
        // Set up without one of its named children or prefabs: it stays dormant.
        public bool incomplete;

        public MechBoss()
        {
            SetChances();
        }

        void SetChances()
        {
            stompChance = new[] { 70, 70 };
            gunChance = new[] { 60, 50 };
            missileVariantChance = new[] { 50, 30 };
        }

        public bool IsAiming { get { return isAiming; } }
        public int StompChance { get { return stompChance[phase]; } }
        public int GunChance { get { return gunChance[phase]; } }
        public int MissileVariantChance { get { return missileVariantChance[phase]; } }

        public void StampMoveStart() { moveStartTime = Time.time; }
        public float TimeSinceMoveStart() { return Time.time - moveStartTime; }
        public void StampStop() { stopTime = Time.time; }
        public float TimeSinceStop() { return Time.time - stopTime; }
        public void StampApex() { apexTime = Time.time; }
        public float TimeSinceApex() { return Time.time - apexTime; }
        public void StampAimStart() { aimStartTime = Time.time; }
        public float TimeSinceAimStart() { return Time.time - aimStartTime; }
        public void StampBarrage() { lastBarrageTime = Time.time; }
        public float TimeSinceBarrage() { return Time.time - lastBarrageTime; }

        public override bool IsInBonusState() { return state == ApexState; }
        public override void EnterRemoved() { Despawn(); }
        public override void PlayDeathSound() { PlaySound4(MechLiterals.HurtSound); }
        public override Vector3 GetEffectScale() { return new Vector3(2f, 2f, 2f); }
        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override void ApplySkin() { }
        // The agent comes with the rise.
        public override void CreateNavAgent() { }
        public override void StartFight() { isReleased = true; }

        public override void StopNavigation()
        {
            if (navAgent != null && navAgent.enabled)
            {
                navAgent.Stop(true);
                navAgent.enabled = false;
            }
        }

        public override void SpawnHitEffect(Vector3 point)
        {
            ObjectPool pool = EnemyTracer.Pool(1);
            if (pool != null)
                pool.Spawn(point, Vector3.zero, Quaternion.identity);
        }

        // The phase is checked after every hit, not only when the boss is hurt.
        protected override void OnHitTaken()
        {
            CheckPhaseChange();
        }

        public override void ApplyConfig()
        {
            base.ApplyConfig();
            shellFuse = new[] { 5f, 3f };
            maxMoveTime = 10f;
            restTime = 5f;
            healthStep = 0.2f;
            lowHealthFraction = 0.2f;
            criticalHealthFraction = 0.1f;
            barrageInterval = 30f;
            fanShellCount = 20;
            SetChances();
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            attachmentPath = "";
            turnRate = 90f;
            turnSpeedFactor = 0.05f;
            aimTimer.Start(2f, true);
            apexHold = 0.01f;
            maxAimTime = 2f;
            armourClass = 1;
            kindTimer2.Start(2f, false);
            stepSoundTimer.Start(0.8f, false);
            riseHoldTimer.Start(5f, false);
        }

        public override void FindAttachPoints()
        {
            effectAnchor = transform.Find(MechLiterals.BodyRoot);
            Transform upper = transform.Find(MechLiterals.UpperBody);
            Transform mount = transform.Find(MechLiterals.HitPointParent);
            GameObject extra = null;
            if (mount != null)
            {
                extra = new GameObject(MechLiterals.HitPointName);
                Place(extra.transform, mount, new Vector3(0f, -2.3f, 3.43f), Quaternion.identity);
            }
            attachObjects = new[] {
                effectAnchor != null ? effectAnchor.gameObject : null, upper != null ? upper.gameObject : null, extra,
            };
        }

        static void Place(Transform t, Transform parent, Vector3 local, Quaternion rotation)
        {
            t.parent = parent;
            t.localPosition = local;
            t.localRotation = rotation;
            t.localScale = Vector3.one;
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform != null)
                AssembleBody();
        }

        Transform Child(string path)
        {
            Transform t = transform.Find(path);
            if (t == null)
                Missing("child", path);
            return t;
        }

        GameObject Prefab(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
                Missing("prefab", path);
            return prefab;
        }

        void Missing(string what, string name)
        {
            if (!incomplete)
                Debug.LogError("MechBoss: missing " + what + " " + name);
            incomplete = true;
        }

        GameObject Hidden(GameObject prefab, Transform parent, Vector3 local, Quaternion rotation)
        {
            var go = (GameObject)Object.Instantiate(prefab, Vector3.zero, Quaternion.identity);
            if (parent != null)
                Place(go.transform, parent, local, rotation);
            go.SetActive(false);
            return go;
        }

        // Every named child and prefab the kind uses is checked here, once: without one the boss
        // logs it and stays dormant rather than failing every frame.
        public void AssembleBody()
        {
            isMoving = isBerserk = isAiming = false;
            missilesAllowed = true;
            homePosition = spawnPosition;
            healthStepsTaken = 0;
            SetManualRotation(false);
            Transform upper = Child(MechLiterals.UpperBody);
            Transform root = Child(MechLiterals.BodyRoot);
            aimPivot = Child(MechLiterals.AimPivot);
            footPoint = Child(MechLiterals.FootPoint);
            Transform launcher = Child(MechLiterals.Launcher);
            Child(MechLiterals.FireMount);
            GameObject flash = Prefab(MechLiterals.MuzzleFlash), charge = Prefab(MechLiterals.BeamCharge);
            GameObject impact = Prefab(MechLiterals.BeamImpact), beam = Prefab(MechLiterals.Beam);
            foreach (string path in MechLiterals.UsedPrefabs)
                Prefab(path);
            if (incomplete)
                return;
            upperBody = new UnitBase();
            upperBody.Bind(upper.gameObject);
            upperBodyAnimation = upper.gameObject.GetComponent<Animation>() ?? UpperClipsFromBody(upper.gameObject);
            upperBody.animation = upperBodyAnimation;
            SetClipSpeed(upperBodyAnimation, MechLiterals.UpperGunClip, paramC37 > 0f ? 0.2f / paramC37 : 1f);
            float missile = paramC38 > 0f ? 1f / paramC38 : 1f;
            SetClipSpeed(upperBodyAnimation, MechLiterals.UpperMissileClip, missile);
            SetClipSpeed(animation, MechLiterals.MissileClip, missile);
            foreach (string walk in MechLiterals.WalkClips)
                SetClipSpeed(animation, walk, 0.5f);
            SetClipSpeed(upperBodyAnimation, MechLiterals.UpperBeamClip, 0.5f);
            muzzleFlash = Hidden(flash, upper, new Vector3(-1.59f, -3.47f, 1.44f), Quaternion.identity);
            muzzleFlash.name = MechLiterals.MuzzleFlashName;
            muzzle = muzzleFlash.transform;
            missileLaunchPoint = new GameObject(MechLiterals.LaunchPointName).transform;
            Place(missileLaunchPoint, launcher, new Vector3(0f, -2.69f, 0.27f), Quaternion.Euler(90f, 0f, 0f));
            launchEffectPoint = new GameObject(MechLiterals.LaunchEffectPointName).transform;
            Place(launchEffectPoint, launcher, new Vector3(0f, 0.43f, 0.29f), Quaternion.identity);
            beamCharge = Hidden(charge, upper, new Vector3(0.02f, -1.69f, 0.29f), Quaternion.identity);
            beamImpact = Hidden(impact, null, Vector3.zero, Quaternion.identity);
            float[] angles = { 90f, 94f, 97f };
            for (int i = 0; i < 3; ++i)
            {
                beams[i] = Hidden(beam, upper, new Vector3(0.02f, -1.61f, 0.29f), Quaternion.Euler(angles[i], 0f, 0f));
                Collider c = beams[i].GetComponent<Collider>();
                if (i > 0 && c != null)
                {
                    c.isTrigger = false;
                    c.enabled = false;
                }
            }
            Vector3[] places = { new Vector3(0f, 0f, 2.45f), new Vector3(0f, 0f, -0.7f), new Vector3(0f, 1.55f, 0.65f), new Vector3(0f, -1.55f, 0.65f) };
            Vector3[] turns = { new Vector3(0f, 0f, -90f), new Vector3(0f, 180f, 90f), new Vector3(-90f, -90f, 0f), new Vector3(90f, 90f, 0f) };
            for (int i = 0; i < 4; ++i)
            {
                shellLaunchPoints[i] = new GameObject(MechLiterals.ShellPointName + i).transform;
                Place(shellLaunchPoints[i], root, places[i], Quaternion.Euler(turns[i]));
            }
        }

        // A model whose upper body has no clips of its own: it gets the body's upper-body clips, so
        // that its gun, missile and beam timing runs apart from the legs.
        Animation UpperClipsFromBody(GameObject upper)
        {
            if (animation == null)
                return null;
            var clips = upper.AddComponent<Animation>();
            foreach (string name in MechLiterals.UpperClips)
            {
                AnimationClip clip = animation.GetClip(name);
                if (clip != null)
                    clips.AddClip(clip, name);
            }
            return clips;
        }

        static void SetClipSpeed(Animation clips, string clip, float speed)
        {
            AnimationState s = clips != null ? clips[clip] : null;
            if (s != null)
                s.speed = speed;
        }

        // The agent is the boss's own, 5 by 12, turning at 90 degrees a second; it waits disabled.
        public void CreateMechNavAgent()
        {
            if (navAgent != null || gameObject == null)
                return;
            navAgent = gameObject.AddComponent<NavMeshAgent>();
            navAgent.radius = 5f;
            navAgent.height = 12f;
            navAgent.baseOffset = navBaseOffset;
            navAgent.speed = walkSpeed;
            navAgent.angularSpeed = turnRate;
            navAgent.acceleration = 10f;
            navAgent.walkableMask = navWalkableMask;
            navAgent.obstacleAvoidanceType = 1;
            navAgent.stoppingDistance = navStoppingDistance;
            navAgent.enabled = false;
        }

        // Dormant: the object stays active, 10000 units under its place.
        public override void EnterDormant()
        {
            SetState(DormantState);
            isActive = false;
            canStagger = false;
            if (transform != null)
                transform.position += Vector3.down * kDormantDepth;
        }

        public override void UpdateDormant()
        {
            PlayLooped(EnemyLiterals.IdleClip);
            PlayUpperLooped(EnemyLiterals.IdleClip);
        }

        public override void Reveal()
        {
            if (incomplete || transform == null)
                return;
            isActive = true;
            StampBarrage();
            ExitDormant();
            EnterRise();
        }

        void PlayLooped(string clip) { PlayAnimationLooped(clip, WrapMode.Loop); }
        void PlayOnce(string clip) { PlayHeld(clip); }

        void PlayUpperLooped(string clip)
        {
            if (upperBody != null && upperBodyAnimation != null && upperBodyAnimation[clip] != null)
                upperBody.PlayAnimation(clip, WrapMode.Loop);
        }

        void PlayUpperOnce(string clip)
        {
            if (upperBody != null && upperBodyAnimation != null && upperBodyAnimation[clip] != null)
                upperBody.PlayAnimation(clip, WrapMode.ClampForever);
        }

        // Body clips: a clip the model lacks counts as played through.
        float Progress(string clip)
        {
            AnimationState s = animation != null && !IsClipMissing(clip) ? animation[clip] : null;
            return s == null || s.length <= 0f ? 1.01f : s.time / s.length;
        }

        float UpperProgress(string clip)
        {
            AnimationState s = upperBodyAnimation != null ? upperBodyAnimation[clip] : null;
            return s == null || s.length <= 0f ? 1.01f : s.time / s.length;
        }

        // One clip loop ended: its time wound back by a length.
        static bool LoopEnded(Animation clips, string clip)
        {
            AnimationState s = clips != null ? clips[clip] : null;
            if (s == null || s.length <= 0f)
                return true;
            if (s.time <= s.length)
                return false;
            s.time -= s.length;
            return true;
        }

        void Restart(string clip) { StopClip(clip); }

        void RestartUpper(string clip)
        {
            if (upperBodyAnimation != null)
                upperBodyAnimation.Stop(clip);
        }

        static void Show(GameObject go, bool on)
        {
            if (go != null)
                go.SetActive(on);
        }

        static void SpawnEffect(string path, Vector3 at)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
        }

        void Announce(int code, byte extra)
        {
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline() || app.netClient == null || transform == null)
                return;
            app.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, Vector3.zero, extra));
        }

        void AnnounceWalk(Vector3 destination)
        {
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline() || app.netClient == null || transform == null)
                return;
            app.netClient.Send(new UnitActionMessage((byte)kWalkCode, GroupId, memberIndex, transform.position, destination));
        }

        // The rise: 12 units at 3 a second with the tagged objects, then a wait for the fight.
        public void EnterRise()
        {
            SetState(RiseState);
            CreateMechNavAgent();
            riseHoldTimer.Restart();
            hasRisen = isReleased = false;
            risingObjects = GameObject.FindGameObjectsWithTag(MechLiterals.RiseTag) ?? new GameObject[0];
            risingObjectPlaces = null;
            if (risingObjects.Length > 0)
            {
                risingObjectPlaces = new Vector3[risingObjects.Length];
                for (int i = 0; i < risingObjects.Length; ++i)
                {
                    risingObjectPlaces[i] = risingObjects[i].transform.position;
                    risingObjects[i].transform.position += Vector3.down * kRiseDepth;
                }
            }
            transform.position = homePosition - new Vector3(0f, kRiseDepth, 0f);
            PlaySound4(MechLiterals.RiseSound);
        }

        public void UpdateRise()
        {
            PlayLooped(EnemyLiterals.IdleClip);
            PlayUpperLooped(EnemyLiterals.IdleClip);
            if (!hasRisen)
            {
                float step = kRiseSpeed * Time.deltaTime;
                if (homePosition.y >= transform.position.y + step)
                {
                    transform.position += Vector3.up * step;
                    foreach (GameObject go in risingObjects)
                        if (go != null)
                            go.transform.position += Vector3.up * step;
                }
                else
                {
                    ExitRise();
                    hasRisen = true;
                }
                return;
            }
            if (isReleased && riseHoldTimer.IsReady())
            {
                ExitRise();
                EnterCombatReadyAfterAttack();
            }
        }

        public void ExitRise()
        {
            if (transform != null)
                transform.position = homePosition;
            if (risingObjectPlaces == null)
                return;
            for (int i = 0; i < risingObjects.Length; ++i)
                if (risingObjects[i] != null)
                    risingObjects[i].transform.position = risingObjectPlaces[i];
        }

        public override void EnterCombatReady()
        {
            SetState(CombatReadyState);
        }

        public override void UpdateCombatReady()
        {
            PlayUpperLooped(EnemyLiterals.IdleClip);
            if (isAuthority && TimeSinceLastAction() > attackInterval)
                DecideAttack();
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == GunBurstState)
                ExitGunBurst();
            else if (state == RiseState)
                ExitRise();
            else if (state == BeamState)
                ExitBeam();
        }

        public override void UpdateFrame(float dt)
        {
            base.UpdateFrame(dt);
            if (!isActive || transform == null)
                return;
            if (!isBerserk && (state == CombatReadyState || state == GunBurstState))
                UpdateWalk();
            if (isAiming && aimPivot != null)
            {
                Vector3 forward = Vector3.RotateTowards(aimPivot.forward, aimPoint - aimPivot.position, aimTurnRate, 100f);
                aimPivot.LookAt(aimPivot.position + forward);
            }
            ShoveNearbyUnits();
        }

        void UpdateWalk()
        {
            if (isMoving)
            {
                PlayLooped(GetCurrentWalkClip());
                FaceMoveDirection();
                if (stepSoundTimer.IsReady())
                {
                    stepSoundTimer.Restart();
                    PlaySound4(MechLiterals.StepSound);
                }
            }
            else
                PlayLooped(EnemyLiterals.IdleClip);
            if (!isAuthority)
                return;
            if (isMoving)
            {
                if (TimeSinceMoveStart() > maxMoveTime || (transform.position - moveDestination).sqrMagnitude < kArrivalReach)
                {
                    StopMoving();
                    Announce(kStopCode, 0);
                }
            }
            else if (TimeSinceStop() > restTime)
            {
                Vector3 to = GetPlayersCentre();
                MoveTo(to);
                AnnounceWalk(to);
            }
        }

        // The agent's own turning stays off during a walk: the facing alone turns the body.
        public void MoveTo(Vector3 destination)
        {
            StampMoveStart();
            moveDestination = destination;
            isMoving = true;
            if (navAgent == null)
                return;
            navAgent.enabled = true;
            navAgent.updateRotation = false;
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = walkSpeed;
        }

        public void StopMoving()
        {
            StampStop();
            StopNavigation();
            isMoving = false;
        }

        // The walk clip for a velocity against the body's facing; 45 and 135 degrees are the lower band.
        public string GetWalkClip(Vector3 v)
        {
            return WalkClipFor(v, MechLiterals.WalkForward, MechLiterals.WalkBack, MechLiterals.StepA, MechLiterals.StepB);
        }

        public string GetCurrentWalkClip()
        {
            return navAgent != null ? GetWalkClip(navAgent.velocity) : MechLiterals.WalkForward;
        }

        // Backing away facing forward, side-stepping facing sideways: 0.05 radians a frame at most.
        public void FaceMoveDirection()
        {
            if (navAgent == null)
                return;
            Vector3 v = navAgent.velocity, forward = transform.forward;
            float a = Vector3.Angle(v, forward);
            if (a > 135f)
                v = -v;
            else if (a > 45f)
                v = Vector3.Cross(v, forward).y > 0f ? Vector3.Cross(Vector3.up, v) : Vector3.Cross(v, Vector3.up);
            Vector3 next = Vector3.RotateTowards(forward, v, 0.05f, 100f);
            transform.LookAt(transform.position + next);
        }

        // The upper body turns toward the target point, re-aimed every 2 s, over 20 frames.
        public void AimAtTarget()
        {
            if (aimPivot == null || !aimTimer.IsReady())
                return;
            aimTimer.Restart();
            aimPoint = new Vector3(targetPoint.x, aimPivot.position.y, targetPoint.z);
            aimTurnRate = Mathf.Abs(Vector3.Angle(aimPoint - aimPivot.position, aimPivot.forward)) * Mathf.Deg2Rad * turnSpeedFactor;
            isAiming = true;
        }

        public bool AimForward()
        {
            if (aimPivot == null || !aimTimer.IsReady())
                return true;
            aimTimer.Restart();
            aimPoint = aimPivot.position + transform.forward;
            aimTurnRate = Mathf.Abs(Vector3.Angle(transform.forward, aimPivot.forward)) * Mathf.Deg2Rad * turnSpeedFactor;
            isAiming = true;
            return true;
        }

        // Whoever is within 4 units when the shove interval is due is pushed.
        public void ShoveNearbyUnits()
        {
            if (!IsInPlay() || Health <= 0 || !kindTimer2.IsReady())
                return;
            Player player = localPlayer;
            if (player == null)
                return;
            if (player.CanAct() && player.transform != null && SqrDistanceTo(player) < kShoveReach)
            {
                kindTimer2.Restart();
                PushUnit(player, kShoveKnockback);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (unit.transform != null && SqrDistanceTo(unit) < kShoveReach)
                {
                    kindTimer2.Restart();
                    PushUnit(unit, kShoveKnockback);
                }
        }

        public override void DecideAttack()
        {
            if (target == null)
            {
                SelectTarget(true);
                if (target == null)
                    return;
            }
            if (TimeSinceLastAction() <= attackInterval)
                return;
            int code;
            byte extra = 0;
            float dueBelow = maxHealth * (1f - (healthStepsTaken + 1) * healthStep);
            if (isBerserk)
            {
                EnterBeam(2);
                code = kBeamCode;
                extra = 2;
            }
            else if (Health < dueBelow)
            {
                int m = 0;
                float reach = kHomeReach;
                if (Health < maxHealth * lowHealthFraction)
                {
                    m = 2;
                    reach = kLowHomeReach;
                }
                extra = (byte)m;
                if ((transform.position - homePosition).sqrMagnitude < reach)
                {
                    EnterBeam(m);
                    code = kBeamCode;
                }
                else
                {
                    EnterLeap(m);
                    code = kLeapCode;
                }
            }
            else if (TimeSinceBarrage() > barrageInterval)
            {
                if ((transform.position - homePosition).sqrMagnitude < kHomeReach)
                {
                    EnterBarrageWindup(0);
                    code = kBarrageCode;
                }
                else
                {
                    EnterLeap(1);
                    code = kLeapCode;
                    extra = 1;
                }
            }
            else
                code = OrdinaryChoice(out extra);
            Announce(code, extra);
        }

        int OrdinaryChoice(out byte extra)
        {
            extra = 0;
            GameUnit near = PickNearestTarget();
            if (near != null && near.transform != null && footPoint != null
                && (near.transform.position - footPoint.position).sqrMagnitude < attackRange * attackRange
                && Random.Range(0, 100) < StompChance)
            {
                EnterStomp();
                return kStompCode;
            }
            if (Random.Range(0, 100) < GunChance || !missilesAllowed)
            {
                EnterGunBurst();
                GameUnit chosen = PickRandomTarget();
                SetTarget(chosen);
                if (chosen != null && GameApp.Instance.netSession.IsOnline())
                    SendTargetReport();
                return kGunCode;
            }
            int v = Random.Range(0, 100) < MissileVariantChance ? 0 : 1;
            EnterMissileAim(v);
            extra = (byte)v;
            return kMissileCode;
        }

        // Gun burst: one shot a loop of the upper body's gun clip while the boss walks on.
        public void EnterGunBurst()
        {
            SetState(GunBurstState);
            AimAtTarget();
            gunShots = 0;
            kindFlag = false;
            missilesAllowed = true;
            RestartUpper(MechLiterals.UpperGunClip);
        }

        public void UpdateGunBurst()
        {
            PlayUpperLooped(MechLiterals.UpperGunClip);
            AimAtTarget();
            UpdateGunLoop(MechLiterals.UpperGunClip);
            if (gunShots >= paramC39)
            {
                ExitGunBurst();
                EnterCombatReadyAfterAttack();
            }
        }

        public void UpdateGunLoop(string clip)
        {
            if (!kindFlag)
            {
                FireGunShot();
                kindFlag = true;
                Show(muzzleFlash, true);
            }
            else if (LoopEnded(upperBodyAnimation, clip))
            {
                ++gunShots;
                kindFlag = false;
                Show(muzzleFlash, false);
            }
        }

        public void ExitGunBurst()
        {
            isAiming = false;
            Show(muzzleFlash, false);
        }

        // Within 20 units every shot is aimed; farther ones with chance 20 / D, the others miss by
        // at least 0.5 units sideways.
        public Vector3 GunAimPoint()
        {
            Vector3 body = transform.position;
            float d = DistanceToTarget();
            Vector3 p = body + aimPivot.forward * d + new Vector3(0f, targetPoint.y - body.y + 1.5f, 0f);
            float far = (p - muzzle.position).magnitude;
            if (Random.Range(0f, far) < 20f)
                return p + aimPivot.right * Random.Range(-0.1f, 0.1f) + aimPivot.up * Random.Range(-0.1f, 0.1f);
            float s = Random.Range(-0.01f, 0.01f);
            return p + aimPivot.right * (s * far + 0.5f * Mathf.Sign(s)) + aimPivot.up * Random.Range(-0.7f, 0.7f);
        }

        public void FireGunShot()
        {
            if (aimPivot == null || muzzle == null)
                return;
            Vector3 dir = (GunAimPoint() - muzzle.position).normalized;
            bool playerHit;
            bool hit = EnemyHitScan.Cast(this, muzzle.position, dir, paramC35, kGunMask, out playerHit);
            SpawnTracer(hit, playerHit, dir);
            PlaySound4(MechLiterals.GunSound);
        }

        public EnemyTracer SpawnTracer(bool hit, bool playerHit, Vector3 dir)
        {
            Vector3 from = muzzle.position;
            if (hit && !playerHit && (lastRayHit.point - from).sqrMagnitude < 25f)
                return null;
            Vector3 start = from + 2.5f * dir;
            Vector3 end = !hit ? from + 100f * dir : playerHit ? lastRayHit.point + 2.5f * dir : lastRayHit.point - 2.5f * dir;
            EnemyTracer tracer = EnemyTracer.Launch(EnemyTracer.Pool(kTracerPool), start, end, dir, 100f);
            if (tracer == null)
                Debug.LogWarning("MechBoss: no tracer in the pool");
            return tracer;
        }

        // Missiles: the upper body turns ahead (2 s at most), then salvos, one a missile clip loop.
        public void EnterMissileAim(int variant)
        {
            SetState(MissileAimState);
            missileVariant = variant;
            missilesAllowed = false;
            StopMoving();
            StampAimStart();
            aimTimer.Start(2f, true);
            AimForward();
        }

        public void UpdateMissileAim()
        {
            PlayLooped(EnemyLiterals.IdleClip);
            PlayUpperLooped(EnemyLiterals.IdleClip);
            AimForward();
            if (Vector3.Angle(transform.forward, aimPivot.forward) < 10f || TimeSinceAimStart() > maxAimTime)
            {
                isAiming = false;
                EnterMissileSalvo();
            }
        }

        public void EnterMissileSalvo()
        {
            SetState(MissileSalvoState);
            missileLoops = 0;
            kindFlag = false;
            Restart(MechLiterals.MissileClip);
        }

        public void UpdateMissileSalvo()
        {
            PlayLooped(MechLiterals.MissileClip);
            PlayUpperLooped(MechLiterals.UpperMissileClip);
            if (!kindFlag)
            {
                LaunchMissiles();
                kindFlag = true;
            }
            else if (LoopEnded(animation, MechLiterals.MissileClip))
            {
                ++missileLoops;
                kindFlag = false;
            }
            if (missileLoops >= paramC49)
                EnterCombatReadyAfterAttack();
        }

        public void LaunchMissiles()
        {
            var prefab = Resources.Load(MechLiterals.Missile) as GameObject;
            if (prefab != null)
                foreach (GameUnit unit in CollectMissileTargets())
                {
                    if (unit.transform == null)
                        continue;
                    var go = (GameObject)Object.Instantiate(prefab, missileLaunchPoint.position, Quaternion.LookRotation(missileLaunchPoint.forward));
                    var missile = go.GetComponent<HomingMissile>();
                    if (missile == null)
                        continue;
                    missile.attacker = this;
                    missile.damage = paramC36;
                    missile.blastRadius = paramC41;
                    missile.speed = paramC40;
                    missile.turnRate = 0.03f;
                    missile.targetPoint = unit.transform.position;
                    missile.flightMode = missileVariant;
                    missile.target = unit.transform;
                }
            SpawnEffect(MechLiterals.LaunchEffect, launchEffectPoint.position);
            PlaySound4(MechLiterals.LaunchSound);
        }

        // The hit window is asked first; a victim without its body is passed over.
        bool TryHitPlayer(Vector3 from, float reach2, bool open, int damage)
        {
            Player player = localPlayer;
            if (player == null || !player.CanAct() || player.transform == null || !player.IsEnemyTimerReady(this))
                return false;
            if (!open || (player.transform.position - from).sqrMagnitude >= reach2 || !InSight(from, player.transform.position, kBlastPlayerMask, LayerNumbers.playerBodyLayer))
                return false;
            player.ReceiveHit(damage, this);
            PushUnit(player, kHitKnockback);
            player.RestartEnemyTimer(this);
            return true;
        }

        void TryHitAllies(Vector3 from, float reach2, bool open, int damage)
        {
            Player player = localPlayer;
            if (player == null)
                return;
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
            {
                if (unit.transform == null || !unit.IsHitCooldownReady(this))
                    continue;
                if (!open || (unit.transform.position - from).sqrMagnitude >= reach2 || !InSight(from, unit.transform.position, kBlastAllyMask, LayerNumbers.weakPointLayer))
                    continue;
                unit.TakeDamage(damage);
                PushUnit(unit, kHitKnockback);
                unit.RestartHitCooldown(this);
            }
        }

        static bool InSight(Vector3 from, Vector3 victim, int mask, int layer)
        {
            Vector3 to = victim + new Vector3(0f, 0.5f, 0f) - from;
            RaycastHit hit;
            return Physics.Raycast(from, to, out hit, to.magnitude, mask) && hit.collider != null && hit.collider.gameObject.layer == layer;
        }

        // Stomp: hurts within 8 units of the foot between 40 % and 50 % of its clip.
        public void EnterStomp()
        {
            SetState(StompState);
            StopMoving();
            stompEffectDone = false;
            missilesAllowed = true;
            Restart(MechLiterals.StompClip);
        }

        public void UpdateStomp()
        {
            PlayOnce(MechLiterals.StompClip);
            PlayUpperLooped(EnemyLiterals.IdleClip);
            float p = Progress(MechLiterals.StompClip);
            Vector3 foot = footPoint.position;
            if (!stompEffectDone && p > 0.4f)
            {
                stompEffectDone = true;
                SpawnEffect(MechLiterals.StompEffect, new Vector3(foot.x, transform.position.y, foot.z));
                PlaySound4(MechLiterals.StompSound);
            }
            bool open = p > 0.4f && p < 0.5f;
            TryHitPlayer(foot, kStompReach, open, paramC27);
            TryHitAllies(foot, kStompReach, open, paramC27);
            if (p > 1f)
                EnterCombatReadyAfterAttack();
        }

        // Leap home: up at 20 units a second, home in one second, a moment at the apex, a slam.
        public void EnterLeap(int mode)
        {
            SetState(LeapState);
            StopMoving();
            leapMode = mode;
            leapEffectDone = false;
            Vector3 off = homePosition - transform.position;
            leapVelocity = off + new Vector3(0f, kLeapGravity, 0f);
            Restart(MechLiterals.LeapClip);
        }

        void MoveBy(Vector3 delta)
        {
            if (characterController != null)
                characterController.Move(delta);
            else
                transform.position += delta;
        }

        public void UpdateLeap()
        {
            PlayOnce(MechLiterals.LeapClip);
            if (Progress(MechLiterals.LeapClip) <= 0.44f)
                return;
            if (!leapEffectDone)
            {
                leapEffectDone = true;
                SpawnEffect(MechLiterals.LeapEffect, transform.position);
                PlaySound4(MechLiterals.LeapSound);
            }
            float dt = Time.deltaTime;
            MoveBy(leapVelocity * dt);
            leapVelocity += new Vector3(0f, -kLeapGravity, 0f) * dt;
            if (leapVelocity.y < 0f)
            {
                Vector3 p = transform.position;
                MoveBy(new Vector3(homePosition.x, p.y, homePosition.z) - p);
                EnterApex();
            }
        }

        public void EnterApex()
        {
            SetState(ApexState);
            StampApex();
        }

        public void UpdateApex()
        {
            PlayLooped(MechLiterals.AirClip);
            if (TimeSinceApex() > apexHold)
                EnterSlam();
        }

        public void EnterSlam()
        {
            SetState(SlamState);
            hasLanded = false;
            leapVelocity = Vector3.zero;
            float h = Mathf.Max(0f, transform.position.y - homePosition.y);
            slamClipTime = Time.time + Mathf.Sqrt(2f * h / kSlamGravity) - 0.26f;
            Restart(MechLiterals.LandClip);
        }

        public void UpdateSlam()
        {
            float dt = Time.deltaTime;
            if (!hasLanded)
            {
                leapVelocity += new Vector3(0f, -kSlamGravity, 0f) * dt;
                if (transform.position.y + leapVelocity.y * dt < homePosition.y)
                {
                    MoveBy(homePosition - transform.position);
                    hasLanded = true;
                    SpawnEffect(MechLiterals.LandEffect, transform.position);
                    PlaySound4(MechLiterals.LandSound);
                }
                else
                    MoveBy(leapVelocity * dt);
            }
            if (Time.time < slamClipTime)
            {
                PlayLooped(MechLiterals.AirClip);
                return;
            }
            PlayOnce(MechLiterals.LandClip);
            float p = Progress(MechLiterals.LandClip);
            Vector3 from = transform.position + new Vector3(0f, 0.5f, 0f);
            TryHitPlayer(from, kSlamReach, p < 0.5f, paramC29);
            TryHitAllies(from, kSlamReach, p < 0.5f, paramC29);
            if (p <= 1f)
                return;
            if (!isAuthority)
                EnterCombatReadyAfterAttack();
            else if (leapMode == 0 || leapMode == 2)
            {
                EnterBeam(leapMode);
                Announce(kBeamCode, (byte)leapMode);
            }
            else if (leapMode == 1)
            {
                EnterBarrageWindup(0);
                Announce(kBarrageCode, (byte)barrageVariant);
            }
            else
                EnterCombatReadyAfterAttack();
        }

        // Shell barrage: wind-up, the fan or the volley at half the fire clip, recovery.
        public void EnterBarrageWindup(int variant)
        {
            StopMoving();
            SetState(BarrageWindupState);
            barrageVariant = variant;
            missilesAllowed = true;
            StampBarrage();
            Restart(MechLiterals.WindupClip);
        }

        public void UpdateBarrageWindup()
        {
            PlayOnce(MechLiterals.WindupClip);
            if (Progress(MechLiterals.WindupClip) > 1f)
                EnterBarrageFire();
        }

        public void EnterBarrageFire()
        {
            SetState(BarrageFireState);
            kindFlag = false;
            Restart(MechLiterals.FireClip);
        }

        public void UpdateBarrageFire()
        {
            PlayOnce(MechLiterals.FireClip);
            float p = Progress(MechLiterals.FireClip);
            if (p > 1f)
            {
                EnterBarrageRecover();
                return;
            }
            if (kindFlag || p <= 0.5f)
                return;
            if (barrageVariant == 0)
                FireShellFan();
            else if (barrageVariant == 1)
                FireShellVolley();
            kindFlag = true;
        }

        public void EnterBarrageRecover()
        {
            SetState(BarrageRecoverState);
            Restart(MechLiterals.RecoverClip);
        }

        public void UpdateBarrageRecover()
        {
            PlayOnce(MechLiterals.RecoverClip);
            if (Progress(MechLiterals.RecoverClip) > 1f)
                EnterCombatReadyAfterAttack();
        }

        FusedShell Shell(Vector3 at, Vector3 dir, float fuse, float impulse, float armDelay)
        {
            var prefab = Resources.Load(MechLiterals.Shell) as GameObject;
            if (prefab == null)
                return null;
            var go = (GameObject)Object.Instantiate(prefab, at, Quaternion.LookRotation(dir));
            var shell = go.GetComponent<FusedShell>();
            if (shell == null)
                return null;
            shell.owner = this;
            shell.direction = dir;
            shell.fuse = fuse;
            shell.blastRadius = paramC48;
            shell.damage = paramC43;
            shell.impulse = impulse;
            shell.armDelay = armDelay;
            return shell;
        }

        // Twenty shells whose fuses run out one a second from 5 s to 24 s.
        public void FireShellFan()
        {
            Vector3 at = aimPivot.position;
            for (int i = 0; i < fanShellCount; ++i)
            {
                Vector3 to = at + aimPivot.forward * Random.Range(-2f, 2f) + aimPivot.up + aimPivot.right * Random.Range(-2f, 2f);
                Shell(at, (to - at).normalized, shellFuse[0] + i, Random.Range(20f, 30f), 1f);
            }
        }

        public void FireShellVolley()
        {
            foreach (Transform l in shellLaunchPoints)
            {
                Vector3 to = l.position + l.forward * 10f + l.right * Random.Range(-2f, 2f) + l.up * Random.Range(1f, 3f);
                Shell(l.position, (to - l.position).normalized, shellFuse[1], 15f, 0f);
            }
            Shell(aimPivot.position, Vector3.down, shellFuse[1], 15f, 0f);
        }

        // The triple beam: on at 45 % of the upper body's clip, off at 78 % (with a salvo below
        // 10 % health), and in mode 2 the berserk switch at its end.
        public void EnterBeam(int mode)
        {
            SetState(BeamState);
            leapMode = mode;
            StopMoving();
            Show(beamCharge, true);
            beamsOn = beamsDone = false;
            missilesAllowed = true;
            float lost = maxHealth > 0 ? 1f - (float)Health / maxHealth : 0f;
            healthStepsTaken = Mathf.CeilToInt(lost / healthStep - 1f);
            Debug.Log("MechBoss: beam at health " + (1f - lost));
            Debug.Log("MechBoss: health steps " + healthStepsTaken);
            PlaySound4(MechLiterals.BeamSound);
            RestartUpper(MechLiterals.UpperBeamClip);
        }

        public void UpdateBeam()
        {
            PlayUpperOnce(MechLiterals.UpperBeamClip);
            float p = UpperProgress(MechLiterals.UpperBeamClip);
            if (p >= 1f)
            {
                ExitBeam();
                if (isBerserk || leapMode != 2)
                    EnterCombatReadyAfterAttack();
                else
                    EnterBerserk();
            }
            else if (p >= 0.78f)
            {
                if (beamsDone)
                    return;
                beamsDone = true;
                ExitBeam();
                if (Health < maxHealth * criticalHealthFraction)
                    LaunchMissiles();
            }
            else if (p >= 0.45f && !beamsOn)
            {
                beamsOn = true;
                foreach (GameObject b in beams)
                {
                    Show(b, true);
                    var beam = b != null ? b.GetComponent<DamageBeam>() : null;
                    if (beam == null)
                        continue;
                    beam.owner = this;
                    beam.impact = beamImpact;
                    beam.damage = paramC24;
                }
            }
        }

        public void ExitBeam()
        {
            Show(beamCharge, false);
            Show(beamImpact, false);
            foreach (GameObject b in beams)
                Show(b, false);
        }

        public void EnterBerserk()
        {
            isBerserk = true;
            missileVariant = 0;
            EnterCombatReadyAfterAttack();
            StopMoving();
            PlaySound4(MechLiterals.BerserkSound);
            FlowLog.Write("boss " + unitName + ": berserk");
        }

        // Dead: stops walking, falls at 10 a second, burns, blasts once at 90 % of its death clip.
        public override void Die()
        {
            StopMoving();
            base.Die();
            deathBlastDone = false;
            var fire = Resources.Load(MechLiterals.Fire) as GameObject;
            if (fire != null && transform != null)
            {
                Transform mount = transform.Find(MechLiterals.FireMount);
                Transform root = effectAnchor;
                Place(((GameObject)Object.Instantiate(fire)).transform, mount, Vector3.zero, Quaternion.identity);
                Place(((GameObject)Object.Instantiate(fire)).transform, root, new Vector3(0f, -1.4f, 0.3f), Quaternion.identity);
                Place(((GameObject)Object.Instantiate(fire)).transform, root, new Vector3(-1.6f, 0.8f, 1.2f), Quaternion.identity);
            }
            Debug.Log("MechBoss: burning");
            AchievementManager.Instance.AddProgress(AchievementProgress.CreateDefault(42));
        }

        public override void UpdateDead()
        {
            PlayHeld(EnemyLiterals.DeathClip);
            if (upperBody != null && upperBodyAnimation != null && upperBodyAnimation[EnemyLiterals.DeathClip] != null)
                upperBody.PlayAnimation(EnemyLiterals.DeathClip, WrapMode.ClampForever);
            if (transform == null)
                return;
            float p = Progress(EnemyLiterals.DeathClip);
            if (!corpseLanded)
            {
                FallToGround(0.05f);
                return;
            }
            if (!deathBlastDone && p > 0.9f)
            {
                deathBlastDone = true;
                DeathBlast();
            }
            if (p > 1f)
                EnterRemoved();
        }

        // Those behind a wall (layer 9) are spared.
        public void DeathBlast()
        {
            Vector3 at = effectAnchor != null ? effectAnchor.position : transform.position;
            SpawnEffect(MechLiterals.Explosion, at);
            PlaySound4(MechLiterals.ExplosionSound);
            float reach2 = paramC48 * paramC48;
            Player player = localPlayer;
            if (player == null)
                return;
            if (player.CanAct() && player.transform != null && (player.transform.position - at).sqrMagnitude < reach2
                && InSight(at, player.transform.position, kBlastPlayerMask, LayerNumbers.playerBodyLayer))
                player.ReceiveHit(paramC42, this);
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (unit.transform != null && (unit.transform.position - at).sqrMagnitude < reach2
                    && InSight(at, unit.transform.position, kBlastAllyMask, LayerNumbers.weakPointLayer))
                    unit.TakeDamage(paramC42);
        }
    }

    // The model's upper body and launcher are frames of their own whose local -y looks ahead and +z
    // up, the frame the kind's fixed offsets are given in (the muzzle 3.47 ahead, the beams turned
    // 90 to 97 degrees about x); the upper body leans 25 degrees down, so that its first beam meets
    // the ground some 18 units ahead. Both turn with the aim pivot. The bones are not under "Root",
    // which the shared humanoid clips move.
    public static class MechLiterals
    {
        public const string BodyRoot = "Hips";
        public const string UpperBody = "Hips/AimPivot/Upper";
        public const string HitPointParent = "Hips/AimPivot/Upper";
        public const string HitPointName = "MechHitPoint";
        public const string AimPivot = "Hips/AimPivot";
        public const string FootPoint = "Hips/Foot";
        public const string Launcher = "Hips/AimPivot/Launcher";
        public const string FireMount = "Hips/AimPivot/FireMount";
        public const string MuzzleFlashName = "MechMuzzleFlash";
        public const string LaunchPointName = "MechMissilePoint";
        public const string LaunchEffectPointName = "MechLaunchEffectPoint";
        public const string ShellPointName = "MechShellPoint";
        public const string RiseTag = GameLiterals.Tags.BossRise;
        public const string MuzzleFlash = "Effects/Effect3";
        public const string BeamCharge = "Effects/Effect4";
        public const string BeamImpact = "Effects/Effect5";
        public const string Beam = "Projectiles/DamageBeam";
        public const string Shell = "Projectiles/FusedShell";
        public const string Missile = "Projectiles/MechMissile";
        public const string Fire = "Effects/BurningPatch";
        public const string Explosion = "Effects/BruiserBlast";
        public const string LaunchEffect = "Effects/BruiserFlash";
        public const string StompEffect = "Effects/BruiserDust";
        public const string LeapEffect = "Effects/BruiserDust";
        public const string LandEffect = "Effects/BruiserBlast";
        // Checked with the body: the prefabs its attacks and death load.
        public static readonly string[] UsedPrefabs = { Shell, Fire, Missile };
        public const string WalkForward = "mech_walk_forward";
        public const string WalkBack = "mech_walk_back";
        public const string StepA = "mech_step_left";
        public const string StepB = "mech_step_right";
        public static readonly string[] WalkClips = { WalkForward, WalkBack, StepA, StepB };
        public const string UpperGunClip = "mech_upper_gun";
        public const string UpperMissileClip = "mech_upper_missile";
        public const string UpperBeamClip = "mech_upper_beam";
        public static readonly string[] UpperClips = { EnemyLiterals.IdleClip, EnemyLiterals.DeathClip, UpperGunClip, UpperMissileClip, UpperBeamClip };
        public const string MissileClip = "mech_missile";
        public const string StompClip = "mech_stomp";
        public const string LeapClip = "mech_leap";
        public const string AirClip = "mech_air";
        public const string LandClip = "mech_land";
        public const string WindupClip = "mech_windup";
        public const string FireClip = "mech_fire";
        public const string RecoverClip = "mech_recover";
        public const string RiseSound = "mech_rise";
        public const string StepSound = "mech_step";
        public const string GunSound = "mech_gun";
        public const string LaunchSound = "mech_launch";
        public const string StompSound = "mech_stomp";
        public const string LeapSound = "mech_leap";
        public const string LandSound = "mech_land";
        public const string BeamSound = "mech_beam";
        public const string BerserkSound = "mech_berserk";
        public const string ExplosionSound = "mech_explosion";
        public const string HurtSound = "mech_hurt";
    }
}
