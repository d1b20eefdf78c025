using TarneEngine;

namespace TarneGame
{
    // Kinds 12 and 26: a gun drone on the flight layer. Two guns fire hit-scan volleys, one pair a
    // pass of the gun clip; a launcher fires rockets, one a pass of the salvo clip; between attacks
    // it side-steps around its target, facing it. Destroyed, it falls, lands, drops its loot, blows
    // up around itself and is gone. It patrols its group's posts while idle.
    public class DroneEnemy : Enemy
    {
        const int kNoCode = 0;
        const int kChaseCode = 4;
        const int kPatrolCode = 5;
        const int kSideStepCode = 60;
        const int kGunBurstCode = 61;
        const int kSalvoCode = 62;
        const int kHitPool = 1;
        // The flight layer's surfaces, seen from below.
        const int kFlightMask = 1 << LayerNumbers.layer25;
        const float kProbeLength = 100f;
        // Navigation layer 4 alone.
        const int kFlightWalkableMask = 1 << 4;

        public static readonly EnemyKindState<DroneEnemy> RepositionState = new EnemyKindState<DroneEnemy>(e => e.UpdateReposition());
        public static readonly EnemyKindState<DroneEnemy> GunBurstState = new EnemyKindState<DroneEnemy>(e => e.UpdateGunBurst());
        public static readonly EnemyKindState<DroneEnemy> RocketSalvoState = new EnemyKindState<DroneEnemy>(e => e.UpdateRocketSalvo());

        // Null when the model has no effect anchor: shots then leave from the eye height.
        public Transform leftGun;
        public Transform rightGun;
        public Transform rocketMuzzle;
        public GameObject leftMuzzleFlash;
        public GameObject rightMuzzleFlash;
        public GameObject thrusterEffect;
        public GameObject wreckEffect;
        public CooldownTimer attackDecisionTimer = new CooldownTimer();
        public CooldownTimer probeTimer = new CooldownTimer();
        public float repositionStartTime;
        public int volleyCount;
        public int rocketCount;
        public Vector3 repositionPoint;
        public bool wasHit;
        public float gunClipRate = 5f;
        public float rocketClipRate = 10f;
        public bool holdFire;
        public Vector3 fallDirection;
        // Units per second.
        public float fallSpeed;

        public float TimeSinceReposition() { return Time.time - repositionStartTime; }
        public void StampReposition() { repositionStartTime = Time.time; }
        public void SetRepositionPoint(Vector3 point) { repositionPoint = point; }

        public override bool TakesPost() { return true; }
        public override void ApplySkin() { }
        public override void SpawnDeathEffect() { }
        public override void ExitDead() { Despawn(); }
        public override void OnEnterHurt() { PlaySound4(DroneLiterals.HurtSound); }
        public override void PlayDeathSound() { PlaySound4(DroneLiterals.DeathSound); }
        public override void OnUpdateWander() { PlaySound3(DroneLiterals.EngineLoop); }
        public override void OnUpdateChase() { PlaySound3(DroneLiterals.EngineLoop); }
        public override string GetWalkClip() { return DroneLiterals.ForwardClip; }
        public override string GetRunClip() { return DroneLiterals.ForwardClip; }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            attachmentPath = "";
            armourClass = 1;
            turnRate = 180f;
            turnSpeedFactor = 0.015f;
            // The flight surfaces give its height: it flies on them.
            navWalkableMask = kFlightWalkableMask;
            StampReposition();
            gunClipRate = 5f;
            rocketClipRate = 10f;
            attackDecisionTimer.Start(1f, false);
            probeTimer.Start(10f, false);
            corpseTimer.Start(0.5f, false);
            spawnPosition = FindGroundNear(spawnPosition);
        }

        // The first of up to five tries along one drawn direction that has a flight surface above it.
        public Vector3 FindGroundNear(Vector3 centre)
        {
            Vector3 d = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            for (int i = 0; i < 5; ++i)
            {
                Vector3 surface;
                if (FlightSurfaceAbove(centre + d * i, out surface))
                    return surface;
            }
            return centre;
        }

        // The point 0.2 over the flight surface above `from`.
        bool FlightSurfaceAbove(Vector3 from, out Vector3 surface)
        {
            probeRay = new Ray(from, Vector3.up);
            if (Physics.Raycast(probeRay, out lastRayHit, kProbeLength, kFlightMask))
            {
                surface = lastRayHit.point + new Vector3(0f, 0.2f, 0f);
                return true;
            }
            surface = from;
            return false;
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            // The model child animates the drone when it carries the clips; a rig whose root carries
            // them keeps the root as the animated object, or no clip would ever play.
            Transform model = transform.Find(DroneLiterals.ModelChild);
            Animation clips = model != null ? model.GetComponent<Animation>() : null;
            if (clips != null)
            {
                animationObject = model.gameObject;
                animation = clips;
            }
            float factor = MemberIndexFactor;
            SetClipSpeed(DroneLiterals.GunBurstClip, paramC37 != 0f ? factor * gunClipRate / 30f / paramC37 : 1f);
            SetClipSpeed(DroneLiterals.SalvoClip, paramC44 != 0f ? factor * rocketClipRate / 30f / paramC44 : 1f);
            leftMuzzleFlash = Attach(DroneLiterals.MuzzleFlash, DroneLiterals.LeftGunName, effectAnchor, new Vector3(0.58f, -0.43f, 0.15f), Vector3.zero);
            rightMuzzleFlash = Attach(DroneLiterals.MuzzleFlash, DroneLiterals.RightGunName, effectAnchor, new Vector3(0.58f, 0.43f, 0.15f), Vector3.zero);
            leftGun = leftMuzzleFlash != null ? leftMuzzleFlash.transform : null;
            rightGun = rightMuzzleFlash != null ? rightMuzzleFlash.transform : null;
            if (effectAnchor != null)
            {
                var launcher = new GameObject(DroneLiterals.RocketMuzzleName);
                rocketMuzzle = launcher.transform;
                Place(rocketMuzzle, effectAnchor, new Vector3(0.57f, 0.02f, 0.2f), new Vector3(0f, 90f, 0f));
            }
            else
                Debug.LogWarning("enemy: " + unitName + " has no effect anchor: its guns fire from its eye height");
            thrusterEffect = Attach(DroneLiterals.Thruster, null, secondAnchor, new Vector3(-0.13f, 0f, -0.38f), new Vector3(0f, 16.77f, 0f));
            wreckEffect = Attach(DroneLiterals.Wreck, null, effectAnchor, Vector3.one, Vector3.zero);
            HideMuzzleFlashes();
            if (wreckEffect != null)
                wreckEffect.SetActive(false);
            if (thrusterEffect != null)
                thrusterEffect.SetActive(true);
            wasHit = false;
            holdFire = spawnMode != 0;
        }

        // An instance of the prefab under the anchor, or null when either is missing.
        static GameObject Attach(string prefab, string name, Transform anchor, Vector3 position, Vector3 euler)
        {
            var source = anchor != null ? Resources.Load(prefab) as GameObject : null;
            if (source == null)
                return null;
            var go = (GameObject)Object.Instantiate(source);
            if (name != null)
                go.name = name;
            Place(go.transform, anchor, position, euler);
            return go;
        }

        static void Place(Transform t, Transform anchor, Vector3 position, Vector3 euler)
        {
            t.parent = anchor;
            t.localPosition = position;
            t.localRotation = Quaternion.Euler(euler.x, euler.y, euler.z);
            t.localScale = Vector3.one;
        }

        void SetClipSpeed(string clip, float speed)
        {
            AnimationState s = animation != null ? animation[clip] : null;
            if (s != null)
                s.speed = speed;
        }

        public override void FindAttachPoints()
        {
            FindAttachPoints(DroneLiterals.EffectAnchorPath, DroneLiterals.SecondAnchorPath);
        }

        public override bool HasReachedHome()
        {
            return transform != null && (moveTarget - transform.position).sqrMagnitude < 1f || TimeSinceReturnStart() > returnTimeout;
        }

        // The current post; a drone handed none goes home to its group.
        public override Vector3 GetHomePoint()
        {
            var post = spawnRecord as GameObject;
            return post != null ? post.transform.position : base.GetHomePoint();
        }

        public override void SpawnHitEffect(Vector3 point)
        {
            ObjectPool pool = EnemyTracer.Pool(kHitPool);
            if (pool != null)
                pool.Spawn(point, Vector3.zero, Quaternion.identity);
        }

        // Sounds of the movement states.
        public override void EnterWander(Vector3 point)
        {
            base.EnterWander(point);
            StopSounds(DroneLiterals.HoverLoop);
        }

        public override void ExitWander()
        {
            base.ExitWander();
            StopSounds(DroneLiterals.EngineLoop);
        }

        public override void EnterChase()
        {
            base.EnterChase();
            StopSounds(DroneLiterals.HoverLoop);
        }

        public override void ExitChase()
        {
            base.ExitChase();
            StopSounds(DroneLiterals.EngineLoop);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == RepositionState)
                EndReposition();
            else if (state == GunBurstState)
                HideMuzzleFlashes();
        }

        public override void UpdateFrame(float dt)
        {
            base.UpdateFrame(dt);
            if (IsInPlay() && state != WanderState && state != ChaseState && state != RepositionState)
                PlaySound3(DroneLiterals.HoverLoop);
        }

        // A hit that finds the drone waiting, attacking or hurt makes its next decision a side-step.
        protected override void OnHitTaken()
        {
            if (state == CombatReadyState || state == GunBurstState || state == RocketSalvoState || state == HurtState)
                wasHit = true;
        }

        // The agent: off whenever it is not moving the drone.
        public override void CreateNavAgent()
        {
            base.CreateNavAgent();
            if (navAgent != null)
                navAgent.enabled = false;
        }

        public override void StopNavigation() { TurnNavAgentOff(true); }

        void Fly(Vector3 destination, float speed, bool manual)
        {
            if (navAgent == null)
                return;
            navAgent.enabled = true;
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = speed;
            SetManualRotation(manual);
        }

        public override void NavigateHome() { Fly(moveTarget, 2f * runSpeed, false); }
        public override void NavigateToMoveTarget() { Fly(moveTarget, walkSpeed, false); }
        public void MoveToRepositionPoint() { Fly(repositionPoint, specialSpeed, true); }

        public override bool CanNavigateTo(Vector3 point)
        {
            if (navAgent == null)
                return false;
            bool wasEnabled = navAgent.enabled;
            navAgent.enabled = true;
            NavMeshHit hit;
            bool blocked = navAgent.Raycast(point, out hit);
            navAgent.enabled = wasEnabled;
            return !blocked;
        }

        // Towards the flight surface over the target point, every 9 / runSpeed seconds unless forced.
        public override void NavigateToTarget(bool force)
        {
            if (!force && Time.time - lastRepathTime <= 9f / runSpeed)
                return;
            lastRepathTime = Time.time;
            Vector3 destination;
            if (FlightSurfaceAbove(targetPoint, out destination))
                Fly(destination, runSpeed, false);
        }

        // The move clip for the agent's velocity: forward within 45 degrees of the drone's facing,
        // else the strafe clip of the side it moves to.
        public string ClipForVelocity(Vector3 velocity)
        {
            Vector3 forward = transform.forward;
            if (Vector3.Angle(forward, velocity) <= 45f)
                return DroneLiterals.ForwardClip;
            return Vector3.Cross(velocity, forward).y > 0f ? DroneLiterals.StrafeLeftClip : DroneLiterals.StrafeRightClip;
        }

        public string CurrentMoveClip()
        {
            return navAgent != null ? ClipForVelocity(navAgent.velocity) : DroneLiterals.IdleClip;
        }

        // The decisions.
        void Send(int code)
        {
            NetSessionState session = GameApp.Instance.netSession;
            if (code == kNoCode || !session.IsOnline() || GameApp.Instance.netClient == null || transform == null)
                return;
            Vector3 position = transform.position;
            NetMessage message = code == kSideStepCode ? new UnitActionMessage((byte)code, GroupId, memberIndex, position, repositionPoint)
                               : code == kPatrolCode ? new UnitActionMessage((byte)code, GroupId, memberIndex, position, moveTarget)
                               : new UnitActionMessage((byte)code, GroupId, memberIndex, position);
            GameApp.Instance.netClient.Send(message);
        }

        int Attack()
        {
            if (Random.Range(0, 100) < paramC34)
            {
                StartGunBurst();
                return kGunBurstCode;
            }
            StartRocketSalvo();
            return kSalvoCode;
        }

        public override void OnChaseHook()
        {
            if (SqrFlatDistanceToTarget() >= (float)(paramC31 * paramC31) || !attackDecisionTimer.IsReady())
                return;
            attackDecisionTimer.Restart();
            if (!HasClearShot())
                return;
            ExitChase();
            holdFire = false;
            Send(Attack());
        }

        bool HitRecently { get { return wasHit && TimeSinceLastAction() <= 2f * attackInterval; } }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            int code;
            if (SqrFlatDistanceToTarget() > (float)(paramC33 * paramC33))
                code = Chase();
            else if (probeTimer.IsReady())
            {
                probeTimer.Restart();
                if (!HasClearShot())
                    code = Chase();
                else
                    code = HitRecently ? TrySideStep() : Attack();
            }
            else if (HitRecently)
                code = TrySideStep();
            else
                code = holdFire ? Chase() : Attack();
            Send(code);
        }

        int Chase()
        {
            ExitCombatReady();
            EnterChase();
            return kChaseCode;
        }

        // A point a quarter to three quarters of the side-step range away, taken only when it lies
        // between half the range and the range from the target point and is reachable.
        int TrySideStep()
        {
            float r = paramC31;
            Vector3 d = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            Vector3 candidate = transform.position + d * Random.Range(0.25f * r, 0.75f * r) + new Vector3(0f, 0.2f, 0f);
            float s = (candidate - targetPoint).sqrMagnitude;
            if (s <= r * r / 4f || s >= r * r || !CanNavigateTo(candidate))
                return kNoCode;
            ExitCombatReady();
            StartReposition(candidate);
            return kSideStepCode;
        }

        // The side-step.
        public void StartReposition(Vector3 point)
        {
            SetState(RepositionState);
            wasHit = false;
            SetRepositionPoint(point);
            MoveToRepositionPoint();
            StampReposition();
            StampSync();
            StopSounds(DroneLiterals.HoverLoop);
        }

        public void UpdateReposition()
        {
            FaceTarget();
            PlaySound3(DroneLiterals.EngineLoop);
            PlayAnimationLooped(CurrentMoveClip(), WrapMode.Loop);
            if (target == null)
            {
                EndReposition();
                EnterCombatReadyAfterAttack();
                return;
            }
            NetSessionState session = GameApp.Instance.netSession;
            if (isAuthority && session.IsOnline() && TimeSinceLastSync() > syncInterval && GameApp.Instance.netClient != null)
            {
                StampSync();
                GameApp.Instance.netClient.Send(new UnitActionMessage(kSideStepCode, GroupId, memberIndex, (short)(SpeedModifier * 100f),
                                                                      transform.position, repositionPoint, 0));
            }
            if ((repositionPoint - transform.position).sqrMagnitude >= 1f && TimeSinceReposition() <= paramC38)
                return;
            EndReposition();
            if (isAuthority)
                Send(Attack());
            else
                EnterCombatReadyAfterAttack();
        }

        public void EndReposition()
        {
            StopNavigation();
            StopSounds(DroneLiterals.EngineLoop);
        }

        // Gun bursts: a pair of shots a pass of the gun clip, the flashes shown for the pass.
        public void StartGunBurst()
        {
            SetState(GunBurstState);
            volleyCount = 0;
            kindFlag = false;
        }

        public void UpdateGunBurst()
        {
            PlayAnimationLooped(DroneLiterals.GunBurstClip, WrapMode.Loop);
            FaceTarget();
            FireVolley(DroneLiterals.GunBurstClip);
            if (volleyCount < paramC39)
                return;
            HideMuzzleFlashes();
            EnterCombatReadyAfterAttack();
        }

        public void FireVolley(string clip)
        {
            if (!kindFlag)
            {
                FireBothGuns();
                kindFlag = true;
                ShowMuzzleFlashes(true);
                return;
            }
            if (!ClipPassEnded(clip))
                return;
            ++volleyCount;
            kindFlag = false;
            ShowMuzzleFlashes(false);
        }

        public void HideMuzzleFlashes() { ShowMuzzleFlashes(false); }

        void ShowMuzzleFlashes(bool on)
        {
            if (leftMuzzleFlash != null)
                leftMuzzleFlash.SetActive(on);
            if (rightMuzzleFlash != null)
                rightMuzzleFlash.SetActive(on);
        }

        public void FireBothGuns()
        {
            FireGun(leftGun);
            FireGun(rightGun);
            PlaySound4(TrooperLiterals.RifleSound);
        }

        // Without its gun the shot leaves from the eye height over the drone.
        public EnemyTracer FireGun(Transform gun)
        {
            Vector3 from = gun != null ? gun.position : transform.position + new Vector3(0f, eyeHeight, 0f);
            bool hit, playerHit;
            Vector3 direction = EnemyHitScan.Shoot(this, from.y, paramC35, out hit, out playerHit);
            return EnemyHitScan.ShowTracer(from, hit, playerHit, lastRayHit.point, direction);
        }

        // Rocket salvos: a rocket a pass of the salvo clip.
        public void StartRocketSalvo()
        {
            SetState(RocketSalvoState);
            rocketCount = 0;
            kindFlag = false;
        }

        public void UpdateRocketSalvo()
        {
            PlayAnimationLooped(DroneLiterals.SalvoClip, WrapMode.Loop);
            FaceTarget();
            if (!kindFlag)
            {
                FireRocket();
                kindFlag = true;
            }
            else if (ClipPassEnded(DroneLiterals.SalvoClip))
            {
                ++rocketCount;
                kindFlag = false;
            }
            if (rocketCount >= paramC46)
                EnterCombatReadyAfterAttack();
        }

        // Null when the rocket prefab does not load.
        public EnemyShot FireRocket()
        {
            Vector3 from = rocketMuzzle != null ? rocketMuzzle.position : transform.position + new Vector3(0f, eyeHeight, 0f);
            Vector3 direction = targetPoint - from;
            Quaternion facing = direction != Vector3.zero ? Quaternion.LookRotation(direction) : Quaternion.identity;
            EnemyShot rocket = null;
            var prefab = Resources.Load(DroneLiterals.Rocket) as GameObject;
            if (prefab != null)
            {
                var go = (GameObject)Object.Instantiate(prefab, from, facing);
                rocket = go.GetComponent<EnemyShot>();
                if (rocket != null)
                {
                    rocket.owner = this;
                    rocket.shotTag = DroneLiterals.RocketTag;
                    rocket.velocity = direction.normalized * paramC47;
                    rocket.blastRadius = paramC48;
                    rocket.damage = paramC43;
                    rocket.mode = EnemyShot.kBlastMode;
                    rocket.secondDamage = 0;
                    rocket.baseSecondDamage = 0;
                    rocket.enemyKind = enemyType;
                }
            }
            var flash = Resources.Load(DroneLiterals.LaunchFlash) as GameObject;
            if (flash != null)
                Object.Instantiate(flash, from, facing);
            PlaySound4(DroneLiterals.LaunchSound);
            return rocket;
        }

        // Death: the wreck falls turning towards a drawn direction, lands, drops, blows up and goes.
        public override void Die()
        {
            if (!IsInPlay())
                return;
            base.Die();
            if (thrusterEffect != null)
                thrusterEffect.SetActive(false);
            if (wreckEffect != null)
                wreckEffect.SetActive(true);
            fallDirection = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            fallSpeed = Random.Range(15f, 20f);
            corpseTimer.Start(Random.Range(0.1f, 0.3f), false);
            AnimationState s = animation != null ? animation[EnemyLiterals.DeathClip] : null;
            if (s != null)
                s.speed = Random.Range(0.5f, 1f);
        }

        public override void UpdateDead()
        {
            PlayAnimationLooped(EnemyLiterals.DeathClip, WrapMode.ClampForever);
            if (transform == null)
                return;
            if (corpseLanded)
            {
                Explode();
                ExitDead();
                return;
            }
            Vector3 at = transform.position;
            if (at.y > groundHeight)
            {
                if (!corpseTimer.IsReady())
                    return;
                transform.Translate(new Vector3(0f, -fallSpeed * Time.deltaTime, 0f), Space.World);
                Vector3 p = transform.position;
                transform.LookAt(p + Vector3.RotateTowards(transform.forward, fallDirection, 0.5f, 100f));
                if (p.y > groundHeight)
                    return;
                at = p;
            }
            transform.position = new Vector3(at.x, groundHeight + 0.05f, at.z);
            corpseLanded = true;
            DropGenerator drops = GameApp.Instance.DropGenerator;
            if (drops != null)
                drops.GenerateDrops(this);
        }

        void Explode()
        {
            Vector3 at = transform.position;
            var prefab = Resources.Load(DroneLiterals.Explosion) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
            PlaySound4(DroneLiterals.ExplosionSound);
            EnemyBlast.Explode(this, at, paramC41, paramC36);
        }

        // The patrol along the posts, over the flight surface above each.
        public override void UpdateIdle()
        {
            PlayAnimationLooped(DroneLiterals.ForwardClip, WrapMode.Loop);
            if (AlertCheck() || !isAuthority || TimeSinceLastAction() <= idleTime)
                return;
            var post = spawnRecord as GameObject;
            PatrolPost p = post != null ? post.GetComponent<PatrolPost>() : null;
            if (p == null || p.next == null)
                return;
            spawnRecord = p.next;
            EnterWander(FindGroundNear(p.next.transform.position));
            Send(kPatrolCode);
        }

        // The other clients take the authority's side-steps and attacks.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case kSideStepCode: ExitState(); StartReposition(vector); break;
                case kGunBurstCode: ExitState(); StartGunBurst(); break;
                case kSalvoCode: ExitState(); StartRocketSalvo(); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class DroneLiterals
    {
        public const string ModelChild = "Hull";
        public const string EffectAnchorPath = "Hull/GunMount";
        public const string SecondAnchorPath = "Hull/Tail";
        public const string IdleClip = EnemyLiterals.IdleClip;
        public const string ForwardClip = "fly";
        public const string StrafeLeftClip = "fly_left";
        public const string StrafeRightClip = "fly_right";
        public const string GunBurstClip = "fire_guns";
        public const string SalvoClip = "fire_rockets";
        public const string Rocket = "Projectiles/DroneRocket";
        public const string LaunchFlash = "Projectiles/MuzzleFlash";
        public const string MuzzleFlash = "Projectiles/MuzzleFlash";
        public const string Thruster = "Effects/Effect1";
        public const string Wreck = "Effects/Effect3";
        public const string Explosion = "Effects/Effect11";
        public const string LeftGunName = "LeftGun";
        public const string RightGunName = "RightGun";
        public const string RocketMuzzleName = "RocketMuzzle";
        public const string EngineLoop = "drone_engine";
        public const string HoverLoop = "drone_hover";
        public const string HurtSound = "drone_hurt";
        public const string DeathSound = "drone_death";
        public const string RocketTag = "DroneRocket";
        public const string LaunchSound = "drone_launch";
        public const string ExplosionSound = "drone_blast";
    }
}
