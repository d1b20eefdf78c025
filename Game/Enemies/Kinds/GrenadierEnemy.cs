using TarneEngine;

namespace TarneGame
{
    // Kinds 11 and 25: a soldier with rifle bursts and grenade salvos from two launchers, a dash in
    // at a target 25 to 26 units away (to 5 short of it), a retreat backwards from one too close, a
    // patrol along posts, and a corpse that blows up once its death clip has passed nine tenths.
    public class GrenadierEnemy : Enemy
    {
        const int kNoCode = 0;
        const int kChaseCode = 4;
        const int kPatrolCode = 5;
        const int kDashCode = 56;
        const int kRetreatCode = 57;
        const int kBurstCode = 58;
        const int kSalvoCode = 59;
        const float kDashBandMin = 625f;
        const float kDashBandMax = 676f;
        const int kHitPool = 1;

        public static readonly EnemyKindState<GrenadierEnemy> DashState = new EnemyKindState<GrenadierEnemy>(e => e.UpdateDash());
        public static readonly EnemyKindState<GrenadierEnemy> RetreatState = new EnemyKindState<GrenadierEnemy>(e => e.UpdateRetreat());
        public static readonly EnemyKindState<GrenadierEnemy> GunBurstState = new EnemyKindState<GrenadierEnemy>(e => e.UpdateGunBurst());
        public static readonly EnemyKindState<GrenadierEnemy> GrenadeSalvoState = new EnemyKindState<GrenadierEnemy>(e => e.UpdateGrenadeSalvo());

        public Transform muzzle;
        public Transform leftLauncher;
        public Transform rightLauncher;
        public GameObject muzzleFlash;
        public CooldownTimer attackDecisionTimer = new CooldownTimer();
        public CooldownTimer probeTimer = new CooldownTimer();
        public CooldownTimer dashTimer = new CooldownTimer();
        public int shotCount;
        public int grenadeCount;
        public Vector3 retreatPoint;
        public float gunClipRate = 5f;
        public float grenadeClipRate = 15f;
        public bool holdFire;
        public bool slowedDown;
        public bool exploded;
        // How many times the corpse rolled its drops: once.
        public int dropsRolled;

        public override bool IsInBonusState() { return state == DashState; }
        public override bool TakesPost() { return true; }
        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override string GetRunClip() { return EnemyLiterals.RunClip; }
        public override void OnEnterHurt() { PlaySound4(GrenadierLiterals.HurtSound); }
        public override void PlayDeathSound() { PlaySound4(GrenadierLiterals.DeathSound); }
        public override void SpawnDeathEffect() { }
        public override void OnEnterAlerted() { }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            armourClass = 1;
            gunClipRate = 5f;
            grenadeClipRate = 15f;
            attackDecisionTimer.Start(1f, false);
            probeTimer.Start(10f, false);
            dashTimer.Start(2f, false);
            extraTimer2.Start(0.5f, false);
            extraTimer1.Start(0.5f, false);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            float factor = MemberIndexFactor;
            SetClipSpeed(GrenadierLiterals.BurstClip, paramC37 != 0f ? factor * gunClipRate / 30f / paramC37 : 1f);
            SetClipSpeed(GrenadierLiterals.SalvoClip, paramC44 != 0f ? factor * grenadeClipRate / 30f / paramC44 : 1f);
            var flash = Resources.Load(GrenadierLiterals.MuzzleFlash) as GameObject;
            Transform mount = transform.Find(BonePaths.weaponMount);
            if (flash != null)
            {
                muzzleFlash = (GameObject)Object.Instantiate(flash);
                muzzleFlash.name = GrenadierLiterals.MuzzleFlashName;
                muzzleFlash.SetActive(false);
                muzzle = muzzleFlash.transform;
                muzzle.parent = mount != null ? mount : transform;
                muzzle.localPosition = Vector3.zero;
                muzzle.localRotation = Quaternion.identity;
                muzzle.localScale = Vector3.one;
            }
            leftLauncher = transform.Find(BonePaths.leftHand);
            rightLauncher = transform.Find(BonePaths.rightHand);
            holdFire = spawnMode != 0;
            slowedDown = exploded = false;
            dropsRolled = 0;
        }

        void SetClipSpeed(string clip, float speed)
        {
            AnimationState s = animation != null ? animation[clip] : null;
            if (s != null)
                s.speed = speed;
        }

        // Without a muzzle the shot leaves from the eye height over the feet.
        float MuzzleHeight { get { return muzzle != null ? muzzle.position.y : transform.position.y + eyeHeight; } }
        Vector3 MuzzlePosition { get { return muzzle != null ? muzzle.position : transform.position + new Vector3(0f, eyeHeight, 0f); } }

        public override bool HasReachedHome()
        {
            return transform != null && (moveTarget - transform.position).sqrMagnitude < 1f || TimeSinceReturnStart() > returnTimeout;
        }

        public override Vector3 GetHomePoint()
        {
            var post = spawnRecord as GameObject;
            return post != null ? post.transform.position : base.GetHomePoint();
        }

        public override void OnUpdateWander() { Footstep(extraTimer2); }
        public override void OnUpdateChase() { Footstep(extraTimer1); }

        void Footstep(CooldownTimer timer)
        {
            if (!timer.IsReady())
                return;
            timer.Restart();
            PlaySound4(GrenadierLiterals.StepSound);
        }

        public override void SpawnHitEffect(Vector3 point)
        {
            ObjectPool pool = EnemyTracer.Pool(kHitPool);
            if (pool != null)
                pool.Spawn(point, Vector3.zero, Quaternion.identity);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == DashState || state == RetreatState)
                StopNavigation();
            else if (state == GunBurstState)
                HideMuzzleFlash();
        }

        void Send(int code)
        {
            if (code == kNoCode || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            Vector3 second = code == kRetreatCode ? retreatPoint : code == kPatrolCode ? moveTarget : Vector3.zero;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, second));
        }

        int BurstOrSalvo()
        {
            if (Random.Range(0, 100) < paramC34)
            {
                StartGunBurst();
                return kBurstCode;
            }
            StartGrenadeSalvo();
            return kSalvoCode;
        }

        public bool InDashBand(float d2) { return d2 > kDashBandMin && d2 < kDashBandMax; }

        public override void OnChaseHook()
        {
            float d2 = SqrFlatDistanceToTarget();
            int code = kNoCode;
            if (d2 < (float)(paramC32 * paramC32))
            {
                if (attackDecisionTimer.IsReady())
                {
                    attackDecisionTimer.Restart();
                    if (HasClearShot())
                    {
                        ExitChase();
                        holdFire = false;
                        code = BurstOrSalvo();
                    }
                }
            }
            else if (InDashBand(d2) && dashTimer.IsReady())
            {
                dashTimer.Restart();
                if (Random.Range(0, 100) < 50 && HasClearShot())
                {
                    ExitChase();
                    StartDash();
                    holdFire = false;
                    code = kDashCode;
                }
            }
            Send(code);
        }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            float d2 = SqrFlatDistanceToTarget();
            int code = kNoCode;
            if (d2 > (float)(paramC33 * paramC33))
            {
                ExitCombatReady();
                EnterChase();
                code = kChaseCode;
            }
            else if (d2 < (float)(paramC31 * paramC31) && Random.Range(0, 100) < 50 && !holdFire)
            {
                Vector3 candidate = transform.position - 10f * transform.forward + new Vector3(0f, 0.2f, 0f);
                if (CanNavigateTo(candidate))
                {
                    ExitCombatReady();
                    StartRetreat(candidate);
                    code = kRetreatCode;
                }
            }
            else if (probeTimer.IsReady())
            {
                probeTimer.Restart();
                ExitCombatReady();
                if (HasClearShot())
                    code = BurstOrSalvo();
                else
                {
                    EnterChase();
                    code = kChaseCode;
                }
            }
            else
            {
                ExitCombatReady();
                if (holdFire)
                {
                    EnterChase();
                    code = kChaseCode;
                }
                else
                    code = BurstOrSalvo();
            }
            Send(code);
        }

        void SpawnEffect(string resource, Vector3 at)
        {
            var prefab = Resources.Load(resource) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
        }

        float Progress(string clip)
        {
            if (IsClipMissing(clip))
                return 1.01f;
            AnimationState s = animation[clip];
            return s.length > 0f ? s.time / s.length : 1.01f;
        }

        // The dash, to 5 short of the target.
        public void StartDash()
        {
            SetState(DashState);
            Vector3 to = targetPoint - transform.position;
            Vector3 destination = targetPoint - 5f * to.normalized;
            moveTarget = destination;
            if (navAgent != null)
            {
                navAgent.Resume();
                navAgent.SetDestination(destination);
                navAgent.speed = 16f;
                SetManualRotation(false);
            }
            slowedDown = false;
            SpawnEffect(GrenadierLiterals.DashEffect, transform.position);
            PlaySound4(GrenadierLiterals.DashSound);
        }

        void SlowNearTheEnd(float p)
        {
            if (p < 0.85f || navAgent == null || slowedDown)
                return;
            navAgent.speed = 1f;
            slowedDown = true;
            SpawnEffect(GrenadierLiterals.StopEffect, transform.position);
        }

        public void UpdateDash()
        {
            PlayHeld(GrenadierLiterals.DashClip);
            float p = Progress(GrenadierLiterals.DashClip);
            SlowNearTheEnd(p);
            if (p <= 1f)
                return;
            StopNavigation();
            EnterCombatReadyAfterAttack();
        }

        // The retreat, backing off while facing the target.
        public void StartRetreat(Vector3 point)
        {
            SetState(RetreatState);
            slowedDown = false;
            retreatPoint = point;
            if (navAgent != null)
            {
                navAgent.Resume();
                navAgent.SetDestination(retreatPoint);
                navAgent.speed = 10f;
                SetManualRotation(true);
            }
            SpawnEffect(GrenadierLiterals.DashEffect, transform.position);
            PlaySound4(GrenadierLiterals.DashSound);
        }

        public void UpdateRetreat()
        {
            PlayHeld(GrenadierLiterals.RetreatClip);
            FaceTarget();
            float p = Progress(GrenadierLiterals.RetreatClip);
            SlowNearTheEnd(p);
            if (p < 1f)
                return;
            StopNavigation();
            EnterCombatReady();
        }

        // Rifle bursts: one shot a pass of the burst clip, the flash shown for the pass.
        public void StartGunBurst()
        {
            SetState(GunBurstState);
            shotCount = 0;
            kindFlag = false;
        }

        public void UpdateGunBurst()
        {
            PlayAnimationLooped(GrenadierLiterals.BurstClip, WrapMode.Loop);
            FaceTarget();
            FireVolley(GrenadierLiterals.BurstClip);
            if (shotCount < paramC39)
                return;
            HideMuzzleFlash();
            EnterCombatReadyAfterAttack();
        }

        public void HideMuzzleFlash()
        {
            if (muzzleFlash != null)
                muzzleFlash.SetActive(false);
        }

        public void FireVolley(string clip)
        {
            if (!kindFlag)
            {
                FireShot();
                PlaySound4(TrooperLiterals.RifleSound);
                kindFlag = true;
                if (muzzleFlash != null)
                    muzzleFlash.SetActive(true);
                return;
            }
            if (!ClipPassEnded(clip))
                return;
            ++shotCount;
            kindFlag = false;
            HideMuzzleFlash();
        }

        public void FireShot()
        {
            bool hit, playerHit;
            Vector3 direction = EnemyHitScan.Shoot(this, MuzzleHeight, paramC35, out hit, out playerHit);
            EnemyHitScan.ShowTracer(MuzzlePosition, hit, playerHit, lastRayHit.point, direction);
        }

        // Grenade salvos: one grenade a pass of the salvo clip, from a launcher drawn each time.
        public void StartGrenadeSalvo()
        {
            SetState(GrenadeSalvoState);
            grenadeCount = 0;
            kindFlag = false;
        }

        public void UpdateGrenadeSalvo()
        {
            PlayAnimationLooped(GrenadierLiterals.SalvoClip, WrapMode.Loop);
            FaceTarget();
            if (!kindFlag)
            {
                FireGrenade();
                kindFlag = true;
            }
            else if (ClipPassEnded(GrenadierLiterals.SalvoClip))
            {
                ++grenadeCount;
                kindFlag = false;
            }
            if (grenadeCount >= paramC46)
                EnterCombatReadyAfterAttack();
        }

        public EnemyGrenade FireGrenade()
        {
            Transform launcher = Random.Range(0, 100) < 50 ? leftLauncher : rightLauncher;
            Vector3 from = launcher != null ? launcher.position : MuzzlePosition;
            EnemyGrenade grenade = null;
            var prefab = Resources.Load(GrenadierLiterals.Grenade) as GameObject;
            if (prefab != null)
            {
                var go = (GameObject)Object.Instantiate(prefab, from, Quaternion.identity);
                grenade = go.GetComponent<EnemyGrenade>();
                if (grenade != null)
                {
                    grenade.owner = this;
                    grenade.velocity = (transform.forward + 0.4f * Vector3.up).normalized * 10f;
                    grenade.drop = 0.2f;
                    grenade.target = target;
                    grenade.targetPoint = targetPoint;
                    grenade.damage = paramC43;
                    grenade.fuse = paramC47 > 0f ? paramC47 : grenade.fuse;
                    grenade.radius = paramC48 > 0f ? paramC48 : grenade.radius;
                }
            }
            var launch = Resources.Load(GrenadierLiterals.LaunchFlash) as GameObject;
            if (launch != null && targetPoint != from)
                Object.Instantiate(launch, from, Quaternion.LookRotation(targetPoint - from));
            PlaySound4(GrenadierLiterals.LaunchSound);
            return grenade;
        }

        // Death: the corpse falls, lands, drops once, blows up at nine tenths of its clip and goes.
        public override void Die()
        {
            if (!IsInPlay())
                return;
            base.Die();
            exploded = false;
            var prefab = Resources.Load(GrenadierLiterals.DeathPrefab) as GameObject;
            if (prefab != null && effectAnchor != null)
            {
                var go = (GameObject)Object.Instantiate(prefab, effectAnchor.position, Quaternion.identity);
                go.transform.parent = effectAnchor;
                go.transform.localPosition = Vector3.zero;
                go.transform.localRotation = Quaternion.identity;
                go.transform.localScale = Vector3.one;
            }
        }

        public override void ExitDead() { Despawn(); }

        public override void UpdateDead()
        {
            PlayHeld(EnemyLiterals.DeathClip);
            if (transform == null)
                return;
            float p = Progress(EnemyLiterals.DeathClip);
            if (!corpseLanded)
            {
                if (FallToGround(0.05f))
                    ++dropsRolled;
                return;
            }
            if (!exploded && p > 0.9f)
            {
                exploded = true;
                Vector3 centre = effectAnchor != null ? effectAnchor.position : transform.position;
                SpawnEffect(GrenadierLiterals.Explosion, centre);
                PlaySound4(GrenadierLiterals.ExplosionSound);
                Blast(centre);
            }
            if (p > 1f)
                ExitDead();
        }

        // The local player within paramC41 and in the open takes paramC36; so does each of his units.
        public void Blast(Vector3 centre)
        {
            EnemyBlast.Explode(this, centre, paramC41, paramC36);
        }

        // The patrol along the posts.
        public override void UpdateIdle()
        {
            PlayAnimationLooped(GrenadierLiterals.PatrolClip, WrapMode.Loop);
            if (AlertCheck() || !isAuthority || TimeSinceLastAction() <= idleTime)
                return;
            if (WalkToNextPost())
                Send(kPatrolCode);
        }

        // The other clients take the authority's dash, retreat (to its point), burst and salvo.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case kDashCode: StartDash(); break;
                case kRetreatCode: StartRetreat(vector); break;
                case kBurstCode: StartGunBurst(); break;
                case kSalvoCode: StartGrenadeSalvo(); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class GrenadierLiterals
    {
        public const string PatrolClip = EnemyLiterals.WalkClip;
        public const string DashClip = EnemyLiterals.RunClip;
        public const string RetreatClip = "walk_back";
        public const string BurstClip = "fire_stand";
        public const string SalvoClip = "throw";
        public const string DashEffect = "Effects/DodgeStart";
        public const string StopEffect = "Effects/DodgeLand";
        public const string Grenade = "Projectiles/EnemyGrenade";
        public const string LaunchFlash = "Projectiles/MuzzleFlash";
        public const string MuzzleFlash = "Projectiles/MuzzleFlash";
        public const string MuzzleFlashName = "GrenadierFlash";
        public const string DeathPrefab = "Effects/GrenadierFuse";
        public const string Explosion = "Effects/Effect11";
        public const string StepSound = "grenadier_step";
        public const string HurtSound = "grenadier_hurt";
        public const string DeathSound = "grenadier_death";
        public const string DashSound = "grenadier_dash";
        public const string LaunchSound = DroneLiterals.LaunchSound;
        public const string ExplosionSound = DroneLiterals.ExplosionSound;
    }
}
