using TarneEngine;

namespace TarneGame
{
    // Kinds 7 and 21: two blades; swing, overhead and a spin of paramC39 turns, a leap from 9 to 10
    // units, dodges of 2 to the left and 5 to the right; a counter arms while chasing or waiting.
    public class BerserkerEnemy : BrawlerEnemy
    {
        public static readonly EnemyKindState<BerserkerEnemy> DodgeLeftState = new EnemyKindState<BerserkerEnemy>(e => e.UpdateDodgeLeft());
        public static readonly EnemyKindState<BerserkerEnemy> DodgeRightState = new EnemyKindState<BerserkerEnemy>(e => e.UpdateDodgeRight());
        public static readonly EnemyKindState<BerserkerEnemy> SpinState = new EnemyKindState<BerserkerEnemy>(e => e.UpdateSpin());
        public static readonly EnemyKindState<BerserkerEnemy> LeapState = new EnemyKindState<BerserkerEnemy>(e => e.UpdateLeap());
        public static readonly EnemyKindState<BerserkerEnemy> OverheadState = new EnemyKindState<BerserkerEnemy>(e => e.UpdateOverhead());

        public MeleeHitWindow overheadHit;
        public MeleeHitWindow spinFirstHit;
        public MeleeHitWindow spinSecondHit;
        public int spinLoops;
        public float leftDodgeDistance = 2f;
        public float rightDodgeDistance = 5f;
        public bool leapLaunched;

        protected override float LeapBandMin { get { return 81f; } }
        protected override float LeapBandMax { get { return 100f; } }
        protected override float CounterSeconds { get { return 3.2f; } }
        protected override float LeftDodgeDistance { get { return leftDodgeDistance; } }
        protected override float RightDodgeDistance { get { return rightDodgeDistance; } }
        protected override int LeftDodgeCode { get { return 32; } }
        protected override int RightDodgeCode { get { return 33; } }
        protected override int SecondAttackCode { get { return 36; } }
        protected override int ThirdAttackCode { get { return 34; } }
        protected override int LeapCode { get { return 35; } }
        protected override string HurtSound { get { return BrawlerLiterals.BerserkerHurt; } }
        protected override string AttackSound { get { return BrawlerLiterals.BerserkerAttack; } }
        protected override string DeathSound { get { return BrawlerLiterals.BerserkerDeath; } }
        protected override string SpecialSound { get { return BrawlerLiterals.BerserkerSpecial; } }
        protected override bool CountersWhenReady { get { return true; } }

        protected override bool IsDodgeOrLeap(EnemyState s)
        {
            return s == DodgeLeftState || s == DodgeRightState || s == LeapState;
        }

        public override bool IsInBonusState() { return state == LeapState; }
        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override void FindAttachPoints() { FindAttachPoints(EnemyLiterals.EffectAnchorPath, BonePaths.head); }

        public override void ApplyConfig()
        {
            base.ApplyConfig();
            leftDodgeDistance = 2f;
            rightDodgeDistance = 5f;
            swingChance = 40;
            secondAttackChance = 80;
            leapChance = 50;
            leftDodgeChance = 15;
            rightDodgeChance = 30;
        }

        protected override bool MayCounter()
        {
            return state == ChaseState || state == CombatReadyState && counterCooldown.IsReady();
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            SetHitWindows();
            AttachProp(BrawlerLiterals.BladeProp, BonePaths.rightHand, BrawlerLiterals.RightBladeName);
            AttachProp(BrawlerLiterals.BladeProp, BonePaths.leftHand, BrawlerLiterals.LeftBladeName);
            counterPending = false;
        }

        public void SetHitWindows()
        {
            swingHit = Window(EnemyLiterals.AttackClip, transform, 0.42f, 0.62f, 3f, 60f, attackPower, 0f);
            overheadHit = Window(BrawlerLiterals.Overhead, transform, 0.33f, 0.54f, 3f, 60f, paramC24, 0f);
            spinFirstHit = Window(BrawlerLiterals.Spin, transform, 0.06f, 0.31f, 3f, 60f, paramC35, 0f);
            spinSecondHit = Window(BrawlerLiterals.Spin, transform, 0.56f, 0.81f, 3f, 60f, paramC35, 0f);
            leapHit = Window(BrawlerLiterals.Leap, transform, 0.59f, 0.67f, 3f, 60f, paramC27, 0f);
        }

        public override void ApplyFadeMaterials()
        {
            base.ApplyFadeMaterials();
            HideChild(BonePaths.rightHand + "/" + BrawlerLiterals.RightBladeName);
            HideChild(BonePaths.leftHand + "/" + BrawlerLiterals.LeftBladeName);
        }

        void Dodge(EnemyState s, Vector3 destination, float speed)
        {
            SetState(s);
            FaceTarget();
            MoveTo(destination, speed);
            counterPending = false;
            PlaySound4(BrawlerLiterals.BerserkerDodge);
        }

        public override void StartDodgeLeft(Vector3 destination) { Dodge(DodgeLeftState, destination, 4f); }
        public override void StartDodgeRight(Vector3 destination) { Dodge(DodgeRightState, destination, 10f); }
        public void UpdateDodgeLeft() { UpdateDodge(BrawlerLiterals.DodgeLeft); }
        public void UpdateDodgeRight() { UpdateDodge(BrawlerLiterals.DodgeRight); }

        public override void StartSecondAttack()
        {
            SetState(OverheadState);
            FaceTarget();
            PlaySound4(AttackSound);
        }

        public void UpdateOverhead() { UpdateHeldAttack(BrawlerLiterals.Overhead, overheadHit); }

        public override void StartThirdAttack()
        {
            SetState(SpinState);
            FaceTarget();
            spinLoops = 0;
            PlaySound4(AttackSound);
        }

        // Each pass of the looped clip counts a turn; a clip the model lacks counts one a frame.
        public void UpdateSpin()
        {
            PlayAnimationLooped(BrawlerLiterals.Spin, WrapMode.Loop);
            FaceTarget();
            AnimationState s = IsClipMissing(BrawlerLiterals.Spin) ? null : animation[BrawlerLiterals.Spin];
            if (s == null || s.time >= s.length)
            {
                if (s != null)
                    s.time -= s.length;
                ++spinLoops;
                if (spinLoops < paramC39)
                    PlaySound4(AttackSound);
            }
            ApplyPlayerHit(spinFirstHit);
            ApplyPlayerHit(spinSecondHit);
            if (spinLoops >= paramC39)
                EnterCombatReadyAfterAttack();
        }

        public override void StartLeap()
        {
            SetState(LeapState);
            leapLaunched = false;
        }

        public void UpdateLeap()
        {
            PlayHeld(BrawlerLiterals.Leap);
            bool missing = IsClipMissing(BrawlerLiterals.Leap);
            if (!leapLaunched && (missing || IsAnimationPast(BrawlerLiterals.Leap, 0.2f)))
            {
                LungeAtTarget(15f);
                leapLaunched = true;
                PlaySound4(BrawlerLiterals.BerserkerLeap);
            }
            if (leapLaunched)
                ApplyPlayerHit(leapHit);
            if (ClipPlayed(BrawlerLiterals.Leap))
            {
                StopNavigation();
                EnterCombatReadyAfterAttack();
            }
        }
    }

    // Kinds 6, 19 and 20: a hammer; swing, chop and a slam that strikes all round its head, a leap
    // from 5 to 6 units, dodges of 10; an aura while chasing; a counter arms only while chasing.
    public class SmasherEnemy : BrawlerEnemy
    {
        public static readonly EnemyKindState<SmasherEnemy> DodgeLeftState = new EnemyKindState<SmasherEnemy>(e => e.UpdateDodgeLeft());
        public static readonly EnemyKindState<SmasherEnemy> DodgeRightState = new EnemyKindState<SmasherEnemy>(e => e.UpdateDodgeRight());
        public static readonly EnemyKindState<SmasherEnemy> ChopState = new EnemyKindState<SmasherEnemy>(e => e.UpdateChop());
        public static readonly EnemyKindState<SmasherEnemy> SlamState = new EnemyKindState<SmasherEnemy>(e => e.UpdateSlam());
        public static readonly EnemyKindState<SmasherEnemy> LeapState = new EnemyKindState<SmasherEnemy>(e => e.UpdateLeap());

        public MeleeHitWindow chopHit;
        public MeleeHitWindow slamHit;
        public GameObject auraEffect;
        public float dodgeDistance = 10f;
        public bool dodgeLanded;
        public bool flagA, flagB;

        protected override float LeapBandMin { get { return 25f; } }
        protected override float LeapBandMax { get { return 36f; } }
        protected override float CounterSeconds { get { return 7.2f; } }
        protected override float LeftDodgeDistance { get { return dodgeDistance; } }
        protected override float RightDodgeDistance { get { return dodgeDistance; } }
        protected override int LeftDodgeCode { get { return 27; } }
        protected override int RightDodgeCode { get { return 28; } }
        protected override int SecondAttackCode { get { return 29; } }
        protected override int ThirdAttackCode { get { return 30; } }
        protected override int LeapCode { get { return 31; } }
        protected override string HurtSound { get { return BrawlerLiterals.SmasherHurt; } }
        protected override string AttackSound { get { return BrawlerLiterals.SmasherAttack; } }
        protected override string DeathSound { get { return BrawlerLiterals.SmasherDeath; } }
        protected override string SpecialSound { get { return BrawlerLiterals.SmasherAlert; } }

        protected override bool IsDodgeOrLeap(EnemyState s)
        {
            return s == DodgeLeftState || s == DodgeRightState || s == LeapState;
        }

        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override void FindAttachPoints() { FindAttachPoints(EnemyLiterals.EffectAnchorPath, BonePaths.head); }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            extraTimer1.Start(0.4f, true);
        }

        public override void ApplyConfig()
        {
            base.ApplyConfig();
            dodgeDistance = 10f;
            swingChance = 40;
            secondAttackChance = 80;
            leapChance = 30;
            leftDodgeChance = 15;
            rightDodgeChance = 30;
        }

        protected override bool MayCounter()
        {
            return state == ChaseState && counterCooldown.IsReady();
        }

        // The slam strikes from the hammer; a model without it strikes from the body.
        Transform Hammer
        {
            get
            {
                Transform w = transform.Find(BrawlerLiterals.HammerChild);
                return w != null ? w : transform;
            }
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            AttachProp(BrawlerLiterals.HammerProp, BonePaths.rightHand, BrawlerLiterals.HammerName);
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
            counterPending = dodgeLanded = flagA = flagB = false;
        }

        // The slam strikes from the hammer, so the hammer goes first.
        public void SetHitWindows()
        {
            swingHit = Window(EnemyLiterals.AttackClip, transform, 0.2f, 0.35f, 7f, 60f, attackPower, 0f);
            chopHit = Window(BrawlerLiterals.Chop, transform, 0.17f, 0.44f, 5f, 60f, paramC24, 0f);
            slamHit = Window(BrawlerLiterals.Slam, Hammer, 0.26f, 0.73f, paramC41, 180f, paramC36, 10f);
            leapHit = Window(BrawlerLiterals.Leap, transform, 0.45f, 0.55f, 7f, 60f, paramC27, 10f);
        }

        public override void ApplyFadeMaterials()
        {
            base.ApplyFadeMaterials();
            HideChild(BrawlerLiterals.HammerChild);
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

        public override void OnUpdateChase()
        {
            if (!extraTimer1.IsReady())
                return;
            extraTimer1.Restart();
            PlaySound4(BrawlerLiterals.SmasherStep);
        }

        public override void OnEnterAlerted() { PlaySound4(BrawlerLiterals.SmasherAlert); }

        public override void UpdateAlerted()
        {
            if (playsAlertAnimation && (group == null || !group.isAlerted))
            {
                PlayHeld(BrawlerLiterals.SmasherAlertClip);
                FaceTarget();
                if (!ClipPlayed(BrawlerLiterals.SmasherAlertClip))
                    return;
            }
            ExitAlerted();
            EnterCombatReady();
            if (group != null)
                group.AlertMembers(target);
        }

        void Dodge(EnemyState s, Vector3 destination)
        {
            SetState(s);
            counterPending = dodgeLanded = false;
            MoveTo(destination, 10f);
            FaceTarget();
            PlaySound4(BrawlerLiterals.SmasherDodge);
            SpawnEffect(BrawlerLiterals.DodgeStartEffect, transform.position);
        }

        public override void StartDodgeLeft(Vector3 destination) { Dodge(DodgeLeftState, destination); }
        public override void StartDodgeRight(Vector3 destination) { Dodge(DodgeRightState, destination); }
        public void UpdateDodgeLeft() { UpdateSmasherDodge(BrawlerLiterals.DodgeLeft); }
        public void UpdateDodgeRight() { UpdateSmasherDodge(BrawlerLiterals.DodgeRight); }

        // Half-way through the dodge it lands: the agent slows to a walk.
        void UpdateSmasherDodge(string clip)
        {
            if (!dodgeLanded && navAgent != null && IsAnimationPast(clip, 0.5f))
            {
                navAgent.speed = 1f;
                dodgeLanded = true;
                SpawnEffect(BrawlerLiterals.DodgeLandEffect, transform.position);
            }
            UpdateDodge(clip);
        }

        public override void StartSecondAttack()
        {
            SetState(ChopState);
            FaceTarget();
            PlaySound4(AttackSound);
        }

        public void UpdateChop() { UpdateHeldAttack(BrawlerLiterals.Chop, chopHit); }

        public override void StartThirdAttack()
        {
            SetState(SlamState);
            FaceTarget();
            SpawnEffect(BrawlerLiterals.SlamWarningEffect, transform.position + transform.forward * 4f);
            PlaySound4(BrawlerLiterals.SmasherSlam);
        }

        // The slam has no cone: all within its range of the hammer, behind too.
        public void UpdateSlam()
        {
            PlayHeld(BrawlerLiterals.Slam);
            FaceTarget();
            if (IsWindowOpen(slamHit))
                ApplySlam();
            if (ClipPlayed(BrawlerLiterals.Slam))
                EnterCombatReadyAfterAttack();
        }

        public void ApplySlam()
        {
            Player player = localPlayer;
            if (player == null || slamHit.origin == null)
                return;
            float r2 = slamHit.range * slamHit.range;
            Vector3 o = slamHit.origin.position;
            if (player.transform != null && player.IsEnemyTimerReady(this) && (player.transform.position - o).sqrMagnitude < r2)
            {
                player.ReceiveHit(slamHit.damage, this);
                player.RestartEnemyTimer(this);
                PushUnit(player, slamHit.reactionValue);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (unit.transform != null && unit.IsHitCooldownReady(this) && (unit.transform.position - o).sqrMagnitude < r2)
                {
                    unit.TakeDamage(slamHit.damage);
                    unit.RestartHitCooldown(this);
                    PushUnit(unit, slamHit.reactionValue);
                }
        }

        public override void StartLeap()
        {
            SetState(LeapState);
            LungeAtTarget(runSpeed);
            PlaySound4(BrawlerLiterals.SmasherSlam);
        }

        public void UpdateLeap()
        {
            PlayHeld(BrawlerLiterals.Leap);
            ApplyPlayerHit(leapHit);
            if (!ClipPlayed(BrawlerLiterals.Leap))
                return;
            StopNavigation();
            EnterCombatReadyAfterAttack();
        }
    }

    public static class BrawlerLiterals
    {
        public const string Overhead = "overhead";
        public const string Spin = "spin";
        public const string Leap = "leap";
        public const string Chop = "chop";
        public const string Slam = "slam";
        public const string DodgeLeft = "dodge_left";
        public const string DodgeRight = "dodge_right";
        public const string SmasherAlertClip = "roar";

        public const string BladeProp = "Weapons/EnemyBlade";
        public const string RightBladeName = "BladeR";
        public const string LeftBladeName = "BladeL";
        public const string HammerProp = "Weapons/EnemyHammer";
        public const string HammerName = "Hammer";
        public const string HammerChild = BonePaths.rightHand + "/" + HammerName;
        public const string Aura = "Effects/SmasherAura";
        public const string DodgeStartEffect = "Effects/DodgeStart";
        public const string DodgeLandEffect = "Effects/DodgeLand";
        public const string SlamWarningEffect = "Effects/SlamWarning";

        public const string BerserkerSpecial = "berserker_rage";
        public const string BerserkerHurt = "berserker_hurt";
        public const string BerserkerAttack = "berserker_swing";
        public const string BerserkerDeath = "berserker_death";
        public const string BerserkerDodge = "berserker_dodge";
        public const string BerserkerLeap = "berserker_leap";
        public const string SmasherAlert = "smasher_roar";
        public const string SmasherHurt = "smasher_hurt";
        public const string SmasherAttack = "smasher_swing";
        public const string SmasherDeath = "smasher_death";
        public const string SmasherStep = "smasher_step";
        public const string SmasherDodge = "smasher_dodge";
        public const string SmasherSlam = "smasher_slam";
    }
}
