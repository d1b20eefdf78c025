using TarneEngine;

namespace TarneGame
{
    // Kinds 9 and 23: a heavy melee fighter with three single attacks, a two-stroke combo, a leap
    // slam inside paramC25 (a squared distance) and a guard it may take on the decision after a hit:
    // while guarding it is not staggered and its guard percentage is 60. An aura while chasing;
    // footsteps keyed to its walk and run clips.
    public class KnightEnemy : Enemy
    {
        const int kNoCode = 0;
        const int kChaseCode = 4;
        const int kWanderCode = 5;
        const int kAttackACode = 49;
        const int kAttackBCode = 50;
        const int kAttackCCode = 51;
        const int kComboCode = 52;
        const int kGuardCode = 53;
        const int kGuardEndCode = 54;
        const int kLeapSlamCode = 55;
        public const int kGuarding = 60;
        public const int kOpen = 100;

        public static readonly EnemyKindState<KnightEnemy> AttackAState = new EnemyKindState<KnightEnemy>(e => e.UpdateAttackA());
        public static readonly EnemyKindState<KnightEnemy> AttackBState = new EnemyKindState<KnightEnemy>(e => e.UpdateAttackB());
        public static readonly EnemyKindState<KnightEnemy> AttackCState = new EnemyKindState<KnightEnemy>(e => e.UpdateAttackC());
        public static readonly EnemyKindState<KnightEnemy> ComboState = new EnemyKindState<KnightEnemy>(e => e.UpdateComboAttack());
        public static readonly EnemyKindState<KnightEnemy> GuardInState = new EnemyKindState<KnightEnemy>(e => e.UpdateGuardIn());
        public static readonly EnemyKindState<KnightEnemy> GuardState = new EnemyKindState<KnightEnemy>(e => e.UpdateGuard());
        public static readonly EnemyKindState<KnightEnemy> GuardOutState = new EnemyKindState<KnightEnemy>(e => e.UpdateGuardOut());
        public static readonly EnemyKindState<KnightEnemy> LeapSlamState = new EnemyKindState<KnightEnemy>(e => e.UpdateLeapSlam());

        public MeleeHitWindow attackAHit, attackBHit, attackCHit, leapSlamHit;
        public CooldownTimer leapCheckTimer = new CooldownTimer();
        public CooldownTimer counterCooldown = new CooldownTimer();
        public CooldownTimer attackASoundTimer = new CooldownTimer();
        public CooldownTimer attackBSoundTimer = new CooldownTimer();
        public CooldownTimer attackCSoundTimer = new CooldownTimer();
        public GameObject auraEffect;
        public AnimationKey walkStepKey1 = new AnimationKey(0.6f), walkStepKey2 = new AnimationKey(1.3f);
        public AnimationKey runStepKey1 = new AnimationKey(0.611f), runStepKey2 = new AnimationKey(0.722f);
        public bool counterPending;
        public float guardStartTime;
        public bool leapLanded;

        public override bool IsInBonusState() { return state == LeapSlamState; }
        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override void FindAttachPoints() { FindAttachPoints(EnemyLiterals.EffectAnchorPath, BonePaths.head); }
        public override void OnEnterHurt() { PlaySound4(KnightLiterals.HurtSound); }
        public override void PlayDeathSound() { PlaySound4(KnightLiterals.DeathSound); }
        public override void OnEnterAlerted() { PlaySound4(KnightLiterals.AlertSound); }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            leapCheckTimer.Start(2f, false);
            counterCooldown.Start(5f, false);
            playsAlertAnimation = true;
            hasSpecialPhase = true;
            armourClass = 1;
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            canStagger = true;
            counterPending = false;
            SetHitWindows();
            var aura = Resources.Load(BrawlerLiterals.Aura) as GameObject;
            if (aura != null)
            {
                auraEffect = (GameObject)Object.Instantiate(aura, transform.position, Quaternion.identity);
                auraEffect.transform.parent = transform;
                auraEffect.transform.localPosition = Vector3.zero;
                auraEffect.transform.localRotation = Quaternion.identity;
                auraEffect.SetActive(false);
            }
            walkStepKey1 = new AnimationKey(0.6f);
            walkStepKey2 = new AnimationKey(1.3f);
            runStepKey1 = new AnimationKey(0.611f);
            runStepKey2 = new AnimationKey(0.722f);
            attackASoundTimer.Start(2f, false);
            attackBSoundTimer.Start(2f, false);
            attackCSoundTimer.Start(2f, false);
        }

        public void SetHitWindows()
        {
            attackAHit = Window(KnightLiterals.AttackA, attackRange, attackPower, 0.4f, 0f);
            attackBHit = Window(KnightLiterals.AttackB, attackRange, paramC24, 0.4f, 0f);
            attackCHit = Window(KnightLiterals.AttackC, attackRange, paramC27, 0.4f, 0f);
            leapSlamHit = Window(KnightLiterals.LeapSlam, paramC25, paramC29, 0.6f, 15f);
        }

        MeleeHitWindow Window(string clip, float range, int damage, float start, float reaction)
        {
            return new MeleeHitWindow {
                clipName = clip, origin = transform, startFraction = start, endFraction = 1f, range = range, coneAngle = 60f,
                damage = damage, reactionValue = reaction,
            };
        }

        public override void Die()
        {
            if (!IsInPlay())
                return;
            base.Die();
            SpawnEffect(KnightLiterals.DeathEffect);
        }

        void SpawnEffect(string resource)
        {
            var prefab = Resources.Load(resource) as GameObject;
            if (prefab != null && transform != null)
                Object.Instantiate(prefab, transform.position, Quaternion.identity);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == LeapSlamState)
                StopNavigation();
        }

        // Online the server's result is the hit: it arms the guard as a local hit does.
        protected override void OnHitTaken()
        {
            if (state == ChaseState || state == CombatReadyState)
                counterPending = true;
        }

        public override void EnterChase()
        {
            base.EnterChase();
            if (auraEffect != null)
                auraEffect.SetActive(true);
        }

        public override void ExitChase()
        {
            base.ExitChase();
            if (auraEffect != null)
                auraEffect.SetActive(false);
        }

        // The guard step: a pending counter with the cooldown ready guards two times in five.
        bool TryGuard(ref int code)
        {
            if (!counterPending || !counterCooldown.IsReady())
                return false;
            counterPending = false;
            counterCooldown.Restart();
            if (Random.Range(0f, 1f) < 0.4f)
            {
                ExitChase();
                StartGuard();
                code = kGuardCode;
            }
            return true;
        }

        // A third each for attacks A and C; the middle third is the combo two times in five, else B.
        int ChooseAttack()
        {
            float y = Random.Range(0f, 0.3f);
            if (y <= 0.1f)
            {
                StartAttackA();
                return kAttackACode;
            }
            if (y <= 0.2f)
            {
                if (Random.Range(0f, 1f) <= 0.4f)
                {
                    StartComboAttack();
                    return kComboCode;
                }
                StartAttackB();
                return kAttackBCode;
            }
            StartAttackC();
            return kAttackCCode;
        }

        public override void OnChaseHook()
        {
            int code = kNoCode;
            if (!TryGuard(ref code))
            {
                float s = SqrDistanceToTarget();
                if (s < attackRange * attackRange)
                {
                    ExitChase();
                    code = ChooseAttack();
                }
                else if (leapCheckTimer.IsReady() && s < paramC25 && HasClearShot())
                {
                    leapCheckTimer.Restart();
                    if (Random.Range(0f, 1f) < 0.4f)
                    {
                        ExitChase();
                        StartLeapSlam();
                        code = kLeapSlamCode;
                    }
                }
            }
            counterPending = false;
            Send(code);
        }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            int code = kNoCode;
            if (!TryGuard(ref code))
            {
                if (SqrDistanceToTarget() < attackRange * attackRange)
                    code = ChooseAttack();
                else
                {
                    EnterChase();
                    code = kChaseCode;
                }
            }
            counterPending = false;
            Send(code);
        }

        void Send(int code)
        {
            if (code == kNoCode || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position));
        }

        // Attacks.
        void StartAttack(EnemyState s, bool shout)
        {
            SetState(s);
            FaceTarget();
            SpawnEffect(KnightLiterals.AttackStartEffect);
            if (shout)
                PlaySound4(KnightLiterals.AttackShout);
        }

        public virtual void StartAttackA() { StartAttack(AttackAState, false); }
        public virtual void StartAttackB() { StartAttack(AttackBState, true); }
        public virtual void StartComboAttack() { StartAttack(ComboState, true); }

        public virtual void StartAttackC()
        {
            SetState(AttackCState);
            FaceTarget();
        }

        public virtual void UpdateAttackA() { UpdateAttack(KnightLiterals.AttackA, attackAHit, attackASoundTimer); }
        public virtual void UpdateAttackB() { UpdateAttack(KnightLiterals.AttackB, attackBHit, attackBSoundTimer); }
        public virtual void UpdateAttackC() { UpdateAttack(KnightLiterals.AttackC, attackCHit, attackCSoundTimer); }

        void UpdateAttack(string clip, MeleeHitWindow window, CooldownTimer shout)
        {
            PlayHeld(clip);
            ApplyPlayerHit(window);
            if (shout.IsReady() && IsAnimationPast(clip, 0.3f))
            {
                PlaySound4(KnightLiterals.AttackShout);
                shout.Restart();
            }
            if (!Played(clip))
                return;
            ExitAttack();
            EnterCombatReadyAfterAttack();
        }

        // The combo's first stroke is attack B's clip; the second is attack C.
        public virtual void UpdateComboAttack()
        {
            PlayHeld(KnightLiterals.AttackB);
            ApplyPlayerHit(attackBHit);
            if (Played(KnightLiterals.AttackB))
                StartAttackC();
        }

        bool Played(string clip)
        {
            return IsClipMissing(clip) || IsAnimationPast(clip, 1f);
        }

        // Guard.
        public void StartGuard() { SetState(GuardInState); }

        public void UpdateGuardIn()
        {
            PlayHeld(KnightLiterals.GuardIn);
            if (Played(KnightLiterals.GuardIn))
                EnterGuardLoop();
        }

        public void EnterGuardLoop()
        {
            SetState(GuardState);
            guardFactor = kGuarding;
            canStagger = false;
            guardStartTime = Time.time;
        }

        // Ends 0.8 to 1.2 s after it began, drawn each frame, only on the deciding client.
        public void UpdateGuard()
        {
            PlayAnimationLooped(KnightLiterals.Guard, WrapMode.Loop);
            if (!isAuthority || Time.time - guardStartTime <= 1f + Random.Range(-0.2f, 0.2f))
                return;
            EndGuard();
            Send(kGuardEndCode);
        }

        // Open again on every client: a copy that kept the guard would stay unstaggerable.
        public void EndGuard()
        {
            guardFactor = kOpen;
            canStagger = true;
            StartGuardOut();
        }

        public void StartGuardOut() { SetState(GuardOutState); }

        public void UpdateGuardOut()
        {
            PlayHeld(KnightLiterals.GuardOut);
            if (Played(KnightLiterals.GuardOut))
                EnterCombatReadyAfterAttack();
        }

        // Leap slam.
        public void StartLeapSlam()
        {
            SetState(LeapSlamState);
            if (navAgent != null && transform != null)
            {
                Vector3 to = targetPoint - transform.position;
                navAgent.Resume();
                navAgent.SetDestination(targetPoint - 2f * to.normalized);
                navAgent.speed = runSpeed;
            }
            leapLanded = false;
        }

        public void UpdateLeapSlam()
        {
            PlayHeld(KnightLiterals.LeapSlam);
            ApplyPlayerHit(leapSlamHit);
            bool missing = IsClipMissing(KnightLiterals.LeapSlam);
            if (!leapLanded && (missing || IsAnimationPast(KnightLiterals.LeapSlam, 0.5f)))
            {
                leapLanded = true;
                StopNavigation();
                SpawnEffect(KnightLiterals.LandingEffect);
                PlaySound4(KnightLiterals.LandingSound);
            }
            if (!Played(KnightLiterals.LeapSlam))
                return;
            StopNavigation();
            EnterCombatReadyAfterAttack();
        }

        // Idle: the combat-ready clip, and a wander around the group when it is time.
        public override void UpdateIdle()
        {
            PlayAnimationLooped(KnightLiterals.Ready, WrapMode.Loop);
            if (AlertCheck() || !isAuthority || TimeSinceLastAction() <= idleTime)
                return;
            Vector3 direction = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            Vector3 candidate = GetHomePoint() + direction * Random.Range(10f, 20f);
            if (!CanNavigateTo(candidate))
                return;
            EnterWander(candidate);
            if (GameApp.Instance.netSession.IsOnline() && GameApp.Instance.netClient != null)
                GameApp.Instance.netClient.Send(new UnitActionMessage((byte)kWanderCode, GroupId, memberIndex, transform.position, moveTarget));
        }

        public override void EnterWander(Vector3 point)
        {
            base.EnterWander(point);
            walkStepKey1.Disarm();
            walkStepKey2.Disarm();
        }

        public override void UpdateWander()
        {
            base.UpdateWander();
            if (Stepped(EnemyLiterals.WalkClip, ref walkStepKey1, ref walkStepKey2))
                PlaySound4(KnightLiterals.WalkStep);
        }

        public override void OnUpdateChase()
        {
            if (Stepped(EnemyLiterals.RunClip, ref runStepKey2, ref runStepKey1))
                PlaySound4(KnightLiterals.RunStep);
        }

        // The clip's time within its loop passing the first key, or else the second.
        bool Stepped(string clip, ref AnimationKey first, ref AnimationKey second)
        {
            AnimationState s = animation != null ? animation[clip] : null;
            if (s == null || s.length <= 0f)
                return false;
            float t = s.time % s.length;
            return first.Passed(t) || second.Passed(t);
        }

        // The other clients take the authority's attacks, guard and leap.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case kAttackACode: StartAttackA(); break;
                case kAttackBCode: StartAttackB(); break;
                case kAttackCCode: StartAttackC(); break;
                case kComboCode: StartComboAttack(); break;
                case kGuardCode: StartGuard(); break;
                case kGuardEndCode: EndGuard(); break;
                case kLeapSlamCode: StartLeapSlam(); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class KnightLiterals
    {
        public const string AttackA = "knight_attack_a";
        public const string AttackB = "knight_attack_b";
        public const string AttackC = "knight_attack_c";
        public const string GuardIn = "guard_in";
        public const string Guard = "guard";
        public const string GuardOut = "guard_out";
        public const string LeapSlam = "leap_slam";
        public const string Ready = EnemyLiterals.IdleClip;

        public const string AttackStartEffect = "Effects/KnightAttack";
        public const string LandingEffect = "Effects/KnightLanding";
        public const string DeathEffect = "Effects/KnightDeath";

        public const string AttackShout = "knight_shout";
        public const string LandingSound = "knight_land";
        public const string HurtSound = "knight_hurt";
        public const string DeathSound = "knight_death";
        public const string AlertSound = "knight_alert";
        public const string WalkStep = "knight_walk_step";
        public const string RunStep = "knight_run_step";
    }
}
