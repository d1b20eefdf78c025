using TarneEngine;

namespace TarneGame
{
    // The shooting kind (1 of kinds 8 and 22): a target inside the attack range gets a keyed blow;
    // one inside the shooting range (paramC32) a wind-up, a shot and a recovery, the shot a
    // projectile launched at the target point at paramC30 units a second. Farther targets are
    // chased.
    public class EnemyKindM : Enemy
    {
        const int kChaseCode = 4;
        const int kMeleeCode = 37;
        const int kShootCode = 38;

        public static readonly EnemyKindState<EnemyKindM> EnemyKindMState1 = new EnemyKindState<EnemyKindM>(e => e.UpdateState1());
        public static readonly EnemyKindState<EnemyKindM> EnemyKindMState2 = new EnemyKindState<EnemyKindM>(e => e.UpdateState2());
        public static readonly EnemyKindState<EnemyKindM> EnemyKindMState3 = new EnemyKindState<EnemyKindM>(e => e.UpdateState3());
        public static readonly EnemyKindState<EnemyKindM> EnemyKindMState4 = new EnemyKindState<EnemyKindM>(e => e.UpdateState4());

        public MeleeHitWindow closeActionKey;
        public CooldownTimer shootTimer = new CooldownTimer();
        public CooldownTimer fireTimer = new CooldownTimer();
        public Transform muzzle;

        public virtual bool IsShooting() { return state == EnemyKindMState3; }
        public override string GetKindName() { return KindMLiterals.Name; }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            shootTimer.Start(2f, false);
            fireTimer.Start(0.5f, false);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform != null)
                SetHitWindows();
        }

        public void SetHitWindows()
        {
            closeActionKey = new MeleeHitWindow {
                clipName = KindMLiterals.CloseClip, origin = transform, startFraction = 0.4f, endFraction = 1f, range = attackRange,
                coneAngle = 60f, damage = attackPower, reactionValue = 0f,
            };
        }

        public override void FindAttachPoints()
        {
            FindAttachPoints(BonePaths.muzzle, BonePaths.head);
            muzzle = effectAnchor;
        }

        public override void UpdateWander()
        {
            base.UpdateWander();
            PlaySound3(KindMLiterals.ChaseSound);
        }

        public override void OnEnterHurt() { PlaySound4(KindMLiterals.HurtSound); }
        public override void PlayDeathSound() { PlaySound4(KindMLiterals.DeathSound); }
        public override void PlayStepSound() { PlaySound1(KindMLiterals.StepSound); }
        public override void SpawnDeathEffect() { }

        public override void SpawnBloodDecal(Vector3 normal)
        {
            if (GameApp.Instance.profile == null || !GameApp.Instance.profile.switch4 || transform == null)
                return;
            var prefab = Resources.Load(KindMLiterals.Remains) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, transform.position, Quaternion.FromToRotation(Vector3.up, normal));
        }

        // The distance rule: a blow close by, else a shooting sequence when its timer and the
        // surroundings allow. `leave` runs before the chosen entry.
        bool ChooseAction(System.Action leave)
        {
            float s = SqrDistanceToTarget();
            if (s < attackRange * attackRange)
            {
                leave();
                EnterState1();
                Send(kMeleeCode);
                return true;
            }
            if (s < (float)(paramC32 * paramC32) && shootTimer.IsReady() && ProbeSurroundings())
            {
                shootTimer.Restart();
                leave();
                EnterState2();
                Send(kShootCode);
                return true;
            }
            return false;
        }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval + Random.Range(-0.1f, 0.1f))
                return;
            if (ChooseAction(ExitCombatReady))
                return;
            ExitCombatReady();
            EnterChase();
            Send(kChaseCode);
        }

        public override void OnChaseHook()
        {
            ChooseAction(StopNavigation);
        }

        void Send(int code)
        {
            if (!GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position));
        }

        bool Played(string clip)
        {
            return IsClipMissing(clip) || IsAnimationPast(clip, 1f);
        }

        void FollowTarget()
        {
            moveTarget = targetPoint;
            NavigateToMoveTarget();
        }

        // The blow.
        public void EnterState1()
        {
            SetState(EnemyKindMState1);
            PlaySound4(KindMLiterals.MeleeSound);
        }

        public void UpdateState1()
        {
            PlayHeld(KindMLiterals.CloseClip);
            FollowTarget();
            ApplyPlayerHit(closeActionKey);
            if (Played(KindMLiterals.CloseClip))
                EnterCombatReady();
        }

        // The wind-up.
        public void EnterState2()
        {
            SetState(EnemyKindMState2);
            var effect = Resources.Load(KindMLiterals.WindUpEffect) as GameObject;
            if (effect != null && transform != null)
                Object.Instantiate(effect, transform.position, Quaternion.identity);
        }

        public void UpdateState2()
        {
            PlayHeld(KindMLiterals.WindUpClip);
            FollowTarget();
            if (Played(KindMLiterals.WindUpClip))
                SetState(EnemyKindMState3);
        }

        // The shot: one projectile per fire period, once the clip has passed nine tenths.
        public void UpdateState3()
        {
            PlayHeld(KindMLiterals.ShotClip);
            bool missing = IsClipMissing(KindMLiterals.ShotClip);
            if (fireTimer.IsReady() && (missing || IsAnimationPast(KindMLiterals.ShotClip, 0.9f)))
            {
                fireTimer.Restart();
                Fire();
            }
            if (missing || IsAnimationPast(KindMLiterals.ShotClip, 1f))
                SetState(EnemyKindMState4);
        }

        // The recovery.
        public void UpdateState4()
        {
            PlayHeld(KindMLiterals.RecoverClip);
            FollowTarget();
            if (Played(KindMLiterals.RecoverClip))
                EnterCombatReady();
        }

        public EnemyShot Fire()
        {
            var prefab = Resources.Load(KindMLiterals.Projectile) as GameObject;
            if (prefab == null || transform == null)
                return null;
            Vector3 from = muzzle != null ? muzzle.position : transform.position + new Vector3(0f, eyeHeight, 0f);
            var shot = (GameObject)Object.Instantiate(prefab, from, Quaternion.identity);
            var mover = shot.GetComponent<EnemyShot>();
            if (mover == null)
                return null;
            mover.owner = this;
            mover.velocity = (targetPoint - from).normalized * paramC30;
            mover.damage = attackPower;
            mover.baseDamage = baseAttackPower;
            mover.secondDamage = paramC24;
            mover.baseSecondDamage = baseParamC24;
            mover.sourceKind = 3;
            mover.homingTarget = null;
            mover.hitEffect = KindMLiterals.ShotHitEffect;
            mover.impactEffect = KindMLiterals.ShotImpactEffect;
            mover.factor = 1f;
            return mover;
        }

        // The other clients take the authority's blow and shot wind-up.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case kMeleeCode: EnterState1(); break;
                case kShootCode: EnterState2(); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class KindMLiterals
    {
        public const string Name = "shooter";
        public const string CloseClip = EnemyLiterals.AttackClip;
        public const string WindUpClip = "aim";
        public const string ShotClip = "fire";
        public const string RecoverClip = "reload";
        public const string Projectile = "Projectiles/EnemyShot";
        public const string WindUpEffect = "Effects/ShooterWindUp";
        public const string Remains = "Effects/Decal1";
        public const string ShotHitEffect = "Effects/HitSplash";
        public const string ShotImpactEffect = "Effects/HitDecal1";
        public const string ChaseSound = "shooter_chase";
        public const string MeleeSound = "shooter_swing";
        public const string HurtSound = "shooter_hurt";
        public const string DeathSound = "shooter_death";
        public const string StepSound = "shooter_step";
    }
}
