using TarneEngine;

namespace TarneGame
{
    // Kind 27: a large walking gunner. It fires three-shell cannon bursts and short shell volleys,
    // rakes its target with hit-scan barrages, and charges and sweeps around itself when its target
    // is near and in sight; between attacks it strafes sideways while facing the target. In its
    // second phase bursts replace the volleys and the barrages are shorter.
    public class GunnerBoss : BossEnemy
    {
        public const int kNoTargetCode = 1;
        public const int kBurstCode = 69;
        public const int kNextShellCode = 70;
        public const int kHolsterCode = 71;
        public const int kVolleyCode = 72;
        public const int kStrafeCode = 73;
        public const int kBarrageCode = 74;
        public const int kChargeCode = 75;
        const int kFlashPool = 8;
        const int kTracerPool = 5;
        const float kTracerInset = 2.5f;
        const float kTracerSpeed = 100f;
        // Squared: √2.
        const float kSweepReach = 2f;
        const int kBarrageMask = EnemyHitScan.kShotMask | 1 << LayerNumbers.weakPointLayer;
        const int kSightMask = EnemyHitScan.kSightMask;

        public static readonly EnemyKindState<GunnerBoss> DrawState = new EnemyKindState<GunnerBoss>(e => e.UpdateDraw());
        public static readonly EnemyKindState<GunnerBoss> ShotState = new EnemyKindState<GunnerBoss>(e => e.UpdateShot());
        public static readonly EnemyKindState<GunnerBoss> AimState = new EnemyKindState<GunnerBoss>(e => e.UpdateAim());
        public static readonly EnemyKindState<GunnerBoss> HolsterState = new EnemyKindState<GunnerBoss>(e => e.UpdateHolster());
        public static readonly EnemyKindState<GunnerBoss> VolleyPrepareState = new EnemyKindState<GunnerBoss>(e => e.UpdateVolleyPrepare());
        public static readonly EnemyKindState<GunnerBoss> VolleyState = new EnemyKindState<GunnerBoss>(e => e.UpdateVolley());
        public static readonly EnemyKindState<GunnerBoss> VolleyRecoverState = new EnemyKindState<GunnerBoss>(e => e.UpdateVolleyRecover());
        public static readonly EnemyKindState<GunnerBoss> BarrageState = new EnemyKindState<GunnerBoss>(e => e.UpdateBarrage());
        public static readonly EnemyKindState<GunnerBoss> BarragePauseState = new EnemyKindState<GunnerBoss>(e => e.UpdateBarragePause());
        public static readonly EnemyKindState<GunnerBoss> ChargePrepareState = new EnemyKindState<GunnerBoss>(e => e.UpdateChargePrepare());
        public static readonly EnemyKindState<GunnerBoss> ChargeState = new EnemyKindState<GunnerBoss>(e => e.UpdateCharge());
        public static readonly EnemyKindState<GunnerBoss> StrafePrepareState = new EnemyKindState<GunnerBoss>(e => e.UpdateStrafePrepare());
        public static readonly EnemyKindState<GunnerBoss> StrafeState = new EnemyKindState<GunnerBoss>(e => e.UpdateStrafe());

        // The charge's interval: 30 s, due when the fight starts.
        public CooldownTimer specialTimer = new CooldownTimer();
        // The longest strafe walk: 3 s.
        public CooldownTimer strafeTimer = new CooldownTimer();
        // Null when the model lacks the child: shots then leave from the boss's eye height.
        public Transform barrageMuzzle;
        public Transform cannonMuzzle;
        public Transform sweepPoint;
        // The two effects' mounts; null when the model lacks the path.
        public Transform effectMountA;
        public Transform effectMountB;
        public GameObject effectA;
        public GameObject effectB;
        public int barrageReps;
        public int shotsPerBurst = 3;
        public int volleyShots;
        public int barrageRep;
        public int burstShots;
        public int volleyShotsFired;
        public int barrageLoops;
        public Vector3 movePoint;

        public override void OnEnterHurt()
        {
            StopSounds(GunnerBossLiterals.LoopSound);
            PlaySound4(GunnerBossLiterals.HurtReactionSound);
        }

        public override void PlayDeathSound()
        {
            StopSounds(GunnerBossLiterals.LoopSound);
            PlaySound4(GunnerBossLiterals.HurtSound);
        }

        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            shotsPerBurst = 3;
            specialTimer.Start(30f, true);
            strafeTimer.Start(3f, false);
        }

        // The grey dead look hides its two shown parts.
        public override void ApplyFadeMaterials()
        {
            base.ApplyFadeMaterials();
            if (transform == null)
                return;
            foreach (string child in GunnerBossLiterals.HiddenWhenDead)
            {
                Transform t = transform.Find(child);
                if (t != null)
                    t.gameObject.SetActive(false);
            }
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform != null)
                AssembleBody();
        }

        public void AssembleBody()
        {
            SetClipSpeed(GunnerBossLiterals.BarrageClip, paramC37 > 0f ? 2f / 15f / paramC37 : 1f);
            float shell = paramC44 > 0f ? 2f / 3f / paramC44 : 1f;
            SetClipSpeed(GunnerBossLiterals.ShotClip, shell);
            SetClipSpeed(GunnerBossLiterals.VolleyClip, shell);
            Attach(GunnerBossLiterals.FirstAttachment, transform.Find(GunnerBossLiterals.FirstAttachmentMount));
            sweepPoint = transform.Find(GunnerBossLiterals.SweepPoint);
            Attach(GunnerBossLiterals.SecondAttachment, sweepPoint);
            barrageMuzzle = transform.Find(GunnerBossLiterals.BarrageMuzzle);
            cannonMuzzle = transform.Find(GunnerBossLiterals.CannonMuzzle);
            effectMountA = transform.Find(GunnerBossLiterals.MountA);
            effectMountB = transform.Find(GunnerBossLiterals.MountB);
            if (effectA == null)
                effectA = AttachHidden(effectMountA);
            if (effectB == null)
                effectB = AttachHidden(effectMountB);
        }

        // One attachment under its mount, at the mount's place; a body assembled again (a second
        // spawn) keeps the one it has. Null without the mount or the prefab.
        GameObject Attach(string prefabPath, Transform mount)
        {
            if (mount == null)
                return null;
            Transform had = mount.Find(GunnerBossLiterals.AttachmentName);
            if (had != null)
                return had.gameObject;
            var prefab = Resources.Load(prefabPath) as GameObject;
            if (prefab == null)
                return null;
            var go = (GameObject)Object.Instantiate(prefab, mount.position, mount.rotation);
            go.name = GunnerBossLiterals.AttachmentName;
            go.transform.parent = mount;
            go.transform.localPosition = Vector3.zero;
            go.transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
            return go;
        }

        void SetClipSpeed(string clip, float speed)
        {
            AnimationState s = animation != null ? animation[clip] : null;
            if (s != null)
                s.speed = speed;
        }

        GameObject AttachHidden(Transform mount)
        {
            var prefab = mount != null ? Resources.Load(GunnerBossLiterals.Effect) as GameObject : null;
            if (prefab == null)
                return null;
            var go = (GameObject)Object.Instantiate(prefab, mount.position, mount.rotation);
            go.transform.parent = mount;
            go.transform.localPosition = Vector3.zero;
            go.transform.localRotation = Quaternion.identity;
            go.SetActive(false);
            return go;
        }

        void Effects(bool on)
        {
            if (effectA != null)
                effectA.SetActive(on);
            if (effectB != null)
                effectB.SetActive(on);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == StrafePrepareState || state == DrawState || state == AimState || state == HolsterState
                || state == ChargePrepareState)
                Effects(false);
            else if (state == StrafeState || state == ChargeState)
                ExitStrafe();
            else if (state == ShotState)
            {
                kindFlag = false;
                Effects(false);
            }
            else if (state == VolleyState || state == BarrageState)
                kindFlag = false;
        }

        void Announce(int code, Vector3 direction, byte extra)
        {
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline() || app.netClient == null || transform == null)
                return;
            app.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, direction, extra));
        }

        void PlayOnce(string clip) { PlayHeld(clip); }
        void PlayLooped(string clip) { PlayAnimationLooped(clip, WrapMode.Loop); }

        // The decision: a charge at a near target in sight when its interval is due, else a strafe.
        public override void DecideAttack()
        {
            if (target == null)
            {
                SelectTarget(true);
                if (target == null)
                    return;
            }
            if (specialTimer.IsReady() && SqrFlatDistanceToTarget() < (float)paramC25 * paramC25 && TargetInSight())
            {
                specialTimer.Restart();
                EnterChargePrepare();
                Announce(kChargeCode);
                return;
            }
            float angle = Random.Range(0, 100) < 50 ? Random.Range(20f, 100f) : Random.Range(-20f, -100f);
            Vector3 d = (targetPoint - transform.position).normalized;
            Vector3 side = (d + transform.right * Mathf.Tan(angle * Mathf.Deg2Rad)).normalized;
            Vector3 point = transform.position + side * Random.Range(10f, 18f) + new Vector3(0f, 0.2f, 0f);
            if (!CanNavigateTo(point))
                return;
            EnterStrafePrepare(point);
            Announce(kStrafeCode, point, 0);
        }

        // The first thing a ray to the target point meets is the player or a unit.
        public bool TargetInSight()
        {
            Vector3 from = transform.position + new Vector3(0f, 0.5f, 0f);
            Vector3 to = targetPoint - transform.position;
            RaycastHit hit;
            if (!Physics.Raycast(from, to, out hit, to.magnitude, kSightMask) || hit.collider == null)
                return false;
            int layer = hit.collider.gameObject.layer;
            return layer == LayerNumbers.playerBodyLayer || layer == LayerNumbers.unitLayer;
        }

        // Strafing.
        public void EnterStrafePrepare(Vector3 point)
        {
            SetState(StrafePrepareState);
            StopClip(GunnerBossLiterals.StrafePrepareClip);
            FaceTarget();
            movePoint = point;
            Effects(true);
        }

        public void UpdateStrafePrepare()
        {
            PlayOnce(GunnerBossLiterals.StrafePrepareClip);
            FaceTarget();
            if (!HasPlayed(GunnerBossLiterals.StrafePrepareClip))
                return;
            Effects(false);
            EnterStrafe(movePoint);
        }

        public void EnterStrafe(Vector3 point)
        {
            SetState(StrafeState);
            FaceTarget();
            movePoint = point;
            WalkToMovePoint();
            strafeTimer.Restart();
            Effects(true);
        }

        public void ExitStrafe()
        {
            StopNavigation();
            Effects(false);
            StopSounds(GunnerBossLiterals.LoopSound);
        }

        public void WalkToMovePoint()
        {
            if (navAgent == null)
                return;
            navAgent.Resume();
            navAgent.SetDestination(movePoint);
            navAgent.speed = runSpeed;
            SetManualRotation(true);
        }

        // The walk clip by the agent's velocity against the boss's facing.
        public override string GetWalkClip()
        {
            if (navAgent == null)
                return GunnerBossLiterals.WalkForward;
            return WalkClipFor(navAgent.velocity, GunnerBossLiterals.WalkForward, GunnerBossLiterals.WalkBack,
                               GunnerBossLiterals.WalkLeft, GunnerBossLiterals.WalkRight);
        }

        // Ends after 3 s or within 1 unit of the point.
        public void UpdateStrafe()
        {
            PlaySound3(GunnerBossLiterals.LoopSound);
            FaceTarget();
            PlayLooped(GetWalkClip());
            Vector3 off = movePoint - transform.position;
            off.y = 0f;
            if (off.sqrMagnitude >= 1f && !strafeTimer.IsReady())
                return;
            ExitStrafe();
            if (!isAuthority)
            {
                EnterCombatReadyAfterAttack();
                return;
            }
            if (target == null)
                SelectTarget(true);
            if (target == null)
            {
                EnterCombatReadyAfterAttack();
                Announce(kNoTargetCode);
                return;
            }
            int r = Random.Range(0, 100);
            if (r < paramC34)
            {
                int n = phase == 1 ? 1 : Random.Range(2, 4);
                EnterBarrage(n);
                Announce(kBarrageCode, Vector3.zero, (byte)n);
            }
            else if (phase == 1)
            {
                EnterDraw();
                Announce(kBurstCode);
            }
            else
            {
                int n = Random.Range(1, 3);
                EnterVolleyPrepare(n);
                Announce(kVolleyCode, Vector3.zero, (byte)n);
            }
        }

        // The cannon burst: draw, three shells each followed by an aimed pause, holster.
        public void EnterDraw()
        {
            SetState(DrawState);
            StopClip(GunnerBossLiterals.DrawClip);
            burstShots = 0;
            Effects(true);
            PlaySound4(GunnerBossLiterals.DrawSound);
        }

        public void UpdateDraw()
        {
            PlayOnce(GunnerBossLiterals.DrawClip);
            if (!HasPlayed(GunnerBossLiterals.DrawClip))
                return;
            Effects(false);
            EnterShot();
        }

        public void EnterShot()
        {
            SetState(ShotState);
            StopClip(GunnerBossLiterals.ShotClip);
            FaceTarget();
            kindFlag = false;
            ++burstShots;
            Effects(true);
        }

        public void UpdateShot()
        {
            PlaySound3(GunnerBossLiterals.LoopSound);
            PlayOnce(GunnerBossLiterals.ShotClip);
            FaceTarget();
            if (target == null)
                burstShots = shotsPerBurst;
            if (!kindFlag)
            {
                kindFlag = true;
                FireShell(GunnerBossLiterals.Shell);
            }
            if (!HasPlayed(GunnerBossLiterals.ShotClip))
                return;
            kindFlag = false;
            Effects(false);
            EnterAim();
        }

        public void EnterAim()
        {
            SetState(AimState);
            StampActionTimeJittered();
            FaceTarget();
            Effects(true);
        }

        public void UpdateAim()
        {
            PlaySound3(GunnerBossLiterals.LoopSound);
            PlayLooped(GunnerBossLiterals.AimClip);
            FaceTarget();
            if (!isAuthority || TimeSinceLastAction() <= paramC45)
                return;
            Effects(false);
            if (burstShots < shotsPerBurst)
            {
                EnterShot();
                Announce(kNextShellCode);
            }
            else
            {
                EnterHolster();
                Announce(kHolsterCode);
            }
        }

        public void EnterHolster()
        {
            SetState(HolsterState);
            StopClip(GunnerBossLiterals.HolsterClip);
            Effects(true);
            StopSounds(GunnerBossLiterals.LoopSound);
            PlaySound4(GunnerBossLiterals.HolsterSound);
        }

        public void UpdateHolster()
        {
            PlayOnce(GunnerBossLiterals.HolsterClip);
            if (!HasPlayed(GunnerBossLiterals.HolsterClip))
                return;
            Effects(false);
            EnterCombatReadyAfterAttack();
        }

        // A straight shell that bursts where it lands; null when the prefab does not load.
        public EnemyProjectile FireShell(string prefabPath)
        {
            Vector3 from = cannonMuzzle != null ? cannonMuzzle.position : transform.position + new Vector3(0f, eyeHeight, 0f);
            Vector3 direction = targetPoint - from;
            EnemyProjectile shell = null;
            var prefab = Resources.Load(prefabPath) as GameObject;
            if (prefab != null)
            {
                Quaternion facing = direction != Vector3.zero ? Quaternion.LookRotation(direction) : Quaternion.identity;
                var go = (GameObject)Object.Instantiate(prefab, from, facing);
                shell = go.GetComponent<EnemyProjectile>();
                if (shell != null)
                {
                    shell.owner = this;
                    shell.velocity = direction.normalized * paramC47;
                    shell.hitDamage = 0;
                    shell.blastDamage = paramC43;
                    shell.motion = 0;
                    shell.kind = 2;
                    shell.impactEffectPath = GunnerBossLiterals.ShellImpact;
                    shell.blastRadius = paramC48;
                }
            }
            PlaySound4(GunnerBossLiterals.ShellSound);
            return shell;
        }

        // The shell volley: one shell at the start of each loop of the volley clip.
        public void EnterVolleyPrepare(int n)
        {
            SetState(VolleyPrepareState);
            StopClip(GunnerBossLiterals.VolleyPrepareClip);
            volleyShots = n;
            FaceTarget();
        }

        public void UpdateVolleyPrepare()
        {
            PlayOnce(GunnerBossLiterals.VolleyPrepareClip);
            FaceTarget();
            if (HasPlayed(GunnerBossLiterals.VolleyPrepareClip))
                EnterVolley();
        }

        public void EnterVolley()
        {
            SetState(VolleyState);
            FaceTarget();
            volleyShotsFired = 0;
            kindFlag = false;
        }

        public void UpdateVolley()
        {
            PlayLooped(GunnerBossLiterals.VolleyClip);
            FaceTarget();
            if (target == null)
                volleyShotsFired = Mathf.Max(volleyShotsFired, volleyShots - 1);
            if (!kindFlag)
            {
                kindFlag = true;
                FireShell(GunnerBossLiterals.VolleyShell);
            }
            if (ClipPassEnded(GunnerBossLiterals.VolleyClip))
            {
                ++volleyShotsFired;
                kindFlag = false;
            }
            if (volleyShotsFired < volleyShots)
                return;
            kindFlag = false;
            EnterVolleyRecover();
        }

        public void EnterVolleyRecover()
        {
            SetState(VolleyRecoverState);
            StopClip(GunnerBossLiterals.VolleyRecoverClip);
        }

        public void UpdateVolleyRecover()
        {
            PlayOnce(GunnerBossLiterals.VolleyRecoverClip);
            if (HasPlayed(GunnerBossLiterals.VolleyRecoverClip))
                EnterCombatReadyAfterAttack();
        }

        // The barrage: n repetitions of paramC39 shots, one a loop of the barrage clip, a pause
        // clip between repetitions.
        public void EnterBarrage(int n)
        {
            barrageReps = n;
            barrageRep = 0;
            RepeatBarrage();
        }

        public void RepeatBarrage()
        {
            SetState(BarrageState);
            FaceTarget();
            ++barrageRep;
            barrageLoops = 0;
            kindFlag = false;
        }

        public void UpdateBarrage()
        {
            PlayLooped(GunnerBossLiterals.BarrageClip);
            FaceTarget();
            UpdateBarrageLoop();
            if (target == null)
                barrageRep = barrageReps;
            if (barrageLoops < paramC39)
                return;
            kindFlag = false;
            if (barrageRep < barrageReps)
                EnterBarragePause();
            else
                EnterCombatReadyAfterAttack();
        }

        public void UpdateBarrageLoop()
        {
            if (!kindFlag)
            {
                FireBarrageShot();
                kindFlag = true;
            }
            if (ClipPassEnded(GunnerBossLiterals.BarrageClip))
            {
                ++barrageLoops;
                kindFlag = false;
            }
        }

        public void EnterBarragePause()
        {
            SetState(BarragePauseState);
            StopClip(GunnerBossLiterals.BarragePauseClip);
            FaceTarget();
        }

        public void UpdateBarragePause()
        {
            PlayOnce(GunnerBossLiterals.BarragePauseClip);
            FaceTarget();
            if (HasPlayed(GunnerBossLiterals.BarragePauseClip))
                RepeatBarrage();
        }

        // One hit-scan shot from the barrage muzzle, its flash and its tracer.
        public EnemyTracer FireBarrageShot()
        {
            Vector3 from = barrageMuzzle != null ? barrageMuzzle.position : transform.position + new Vector3(0f, eyeHeight, 0f);
            Vector3 dir = (EnemyHitScan.AimPoint(this) - from).normalized;
            bool playerHit;
            bool hit = EnemyHitScan.Cast(this, from, dir, paramC35, kBarrageMask, out playerHit);
            ObjectPool flashes = EnemyTracer.Pool(kFlashPool);
            if (flashes != null)
                flashes.Spawn(from, dir, Quaternion.identity);
            Vector3 start = from + kTracerInset * dir;
            Vector3 end = !hit ? from + EnemyHitScan.kShotLength * dir
                        : playerHit ? lastRayHit.point + kTracerInset * dir : lastRayHit.point - kTracerInset * dir;
            EnemyTracer tracer = EnemyTracer.Launch(EnemyTracer.Pool(kTracerPool), start, end, dir, kTracerSpeed);
            PlaySound4(GunnerBossLiterals.BarrageSound);
            return tracer;
        }

        // The charge: a run to 2 short of the target point and a sweep around the sweep point.
        public void EnterChargePrepare()
        {
            SetState(ChargePrepareState);
            StopClip(GunnerBossLiterals.ChargePrepareClip);
            FaceTarget();
            Effects(true);
        }

        public void UpdateChargePrepare()
        {
            PlayOnce(GunnerBossLiterals.ChargePrepareClip);
            FaceTarget();
            if (!HasPlayed(GunnerBossLiterals.ChargePrepareClip))
                return;
            Effects(false);
            EnterCharge();
        }

        public void EnterCharge()
        {
            SetState(ChargeState);
            StopClip(GunnerBossLiterals.SweepClip);
            StartChargeMove();
            Effects(true);
        }

        public void StartChargeMove()
        {
            if (target == null || navAgent == null)
                return;
            Vector3 point = targetPoint - 2f * (targetPoint - transform.position).normalized;
            navAgent.Resume();
            navAgent.SetDestination(point);
            navAgent.speed = paramC28;
            SetManualRotation(false);
        }

        // Hits after 37 % of the sweep clip within √2 of the sweep point, each victim once per its
        // hit window; a victim out of play or without its body is passed over.
        public void UpdateCharge()
        {
            PlaySound3(GunnerBossLiterals.LoopSound);
            AnimationState s = IsClipMissing(GunnerBossLiterals.SweepClip) ? null : animation[GunnerBossLiterals.SweepClip];
            float p = s == null || s.length <= 0f ? 1.01f : s.time / s.length;
            PlayOnce(GunnerBossLiterals.SweepClip);
            Player player = localPlayer;
            Vector3 centre = sweepPoint != null ? sweepPoint.position : transform.position;
            if (p > 0.37f && player != null && player.CanAct() && player.transform != null)
            {
                if (player.IsEnemyTimerReady(this) && FlatSqr(player.transform.position, centre) < kSweepReach)
                {
                    player.ReceiveHit(paramC27, this);
                    player.RestartEnemyTimer(this);
                }
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.transform != null && unit.IsHitCooldownReady(this) && FlatSqr(unit.transform.position, centre) < kSweepReach)
                    {
                        unit.TakeDamage(paramC27);
                        unit.RestartHitCooldown(this);
                    }
            }
            if (p <= 1f)
                return;
            ExitStrafe();
            EnterCombatReadyAfterAttack();
        }
    }

    public static class GunnerBossLiterals
    {
        public const string DrawClip = "gunner_draw";
        public const string AimClip = "gunner_aim";
        public const string ShotClip = "gunner_shot";
        public const string HolsterClip = "gunner_holster";
        public const string VolleyPrepareClip = "gunner_volley_prep";
        public const string VolleyClip = "gunner_volley";
        public const string VolleyRecoverClip = "gunner_volley_recover";
        public const string BarrageClip = "gunner_barrage";
        public const string BarragePauseClip = "gunner_barrage_pause";
        public const string ChargePrepareClip = "gunner_charge_prep";
        public const string SweepClip = "gunner_sweep";
        public const string StrafePrepareClip = "gunner_strafe_prep";
        public const string WalkForward = "gunner_walk_forward";
        public const string WalkBack = "gunner_walk_back";
        public const string WalkLeft = "gunner_walk_left";
        public const string WalkRight = "gunner_walk_right";
        public const string BarrageMuzzle = BonePaths.muzzle;
        public const string CannonMuzzle = "Root/Spine/LeftArm/LeftForearm/LeftHand/Cannon";
        public const string SweepPoint = "Root/SweepPoint";
        // The gun on the right hand's mount and the blade at the sweep point, each under this name.
        public const string FirstAttachmentMount = BonePaths.weaponMount;
        public const string FirstAttachment = "Weapons/GunnerBossGun";
        public const string SecondAttachment = "Weapons/GunnerBossBlade";
        public const string AttachmentName = "BossAttachment";
        public const string MountA = BonePaths.weaponMount;
        public const string MountB = "Root/Spine/LeftArm/LeftForearm/LeftHand";
        // Hidden with the grey dead look.
        public static readonly string[] HiddenWhenDead = { "Root/Spine/LeftArm/LeftForearm/LeftHand/Cannon", BonePaths.weaponMount };
        public const string Effect = "Effects/Effect1";
        public const string Shell = "Projectiles/EnemyShell";
        public const string VolleyShell = "Projectiles/EnemyShell";
        public const string ShellImpact = "Effects/Burst";
        public const string LoopSound = "gunner_boss_loop";
        public const string HurtSound = "gunner_boss_hurt";
        public const string HurtReactionSound = "gunner_boss_hurt_reaction";
        public const string DrawSound = "gunner_boss_draw";
        public const string HolsterSound = "gunner_boss_holster";
        public const string ShellSound = "gunner_boss_shell";
        public const string BarrageSound = "gunner_boss_barrage";
    }
}
