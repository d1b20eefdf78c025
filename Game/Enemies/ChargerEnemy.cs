using TarneEngine;

namespace TarneGame
{
    // Kinds 0 and 13: a melee enemy with one swing and one charge. A target 13 to 14 units away may
    // be charged (a rush to two units short of it that knocks down what it runs into); closer than
    // the attack range it swings; otherwise it chases.
    public class ChargerEnemy : Enemy
    {
        const float kChargeBandMin = 169f;
        const float kChargeBandMax = 196f;
        const float kChargeSpeed = 12f;
        const float kChargeReach = 3f;
        const int kNoCode = 0;
        const int kAttackCode = 2;
        const int kChaseCode = 4;
        const int kChargeCode = 21;
        const string kChargeClip = EnemyLiterals.RunClip;
        const string kSecondAttachment = BonePaths.head;
        const string kHurtSound = "charger_hurt";
        const string kAttackSound = "charger_swing";
        const string kFootstepSound = "charger_step";
        const string kChargeSound = "charger_charge";

        public static readonly EnemyKindState<ChargerEnemy> ChargeState = new EnemyKindState<ChargerEnemy>(e => e.UpdateCharge());

        public CooldownTimer chargeCheckTimer = new CooldownTimer();
        public MeleeHitWindow swingHit;

        public ChargerEnemy()
        {
            chargeCheckTimer.Start(2f, false);
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            chargeCheckTimer.Start(2f, false);
            extraTimer1.Start(0.4f, true);
        }

        public override void Spawn()
        {
            base.Spawn();
            swingHit = new MeleeHitWindow {
                clipName = EnemyLiterals.AttackClip, origin = transform, startFraction = 0.4f, endFraction = 1f,
                range = attackRange, coneAngle = 60f, damage = attackPower, reactionValue = 0f,
            };
        }

        public override bool IsInBonusState()
        {
            return state == ChargeState;
        }

        public override string GetSkinChildName()
        {
            return EnemyLiterals.SkinChild;
        }

        public override void FindAttachPoints()
        {
            FindAttachPoints(EnemyLiterals.EffectAnchorPath, kSecondAttachment);
        }

        public override void OnEnterHurt()
        {
            PlaySound4(kHurtSound);
        }

        public override void EnterAttack()
        {
            base.EnterAttack();
            PlaySound4(kAttackSound);
        }

        public override void OnUpdateAttack()
        {
            ApplyPlayerHit(swingHit);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == ChargeState)
                StopNavigation();
        }

        bool InChargeBand(float s)
        {
            return s > kChargeBandMin && s < kChargeBandMax;
        }

        bool DrawCharge()
        {
            return Random.Range(0, 100) < 50 && HasClearShot();
        }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            float s = SqrDistanceToTarget();
            int code = kNoCode;
            if (s < attackRange * attackRange)
            {
                EnterAttack();
                code = kAttackCode;
            }
            else if (InChargeBand(s) && chargeCheckTimer.IsReady())
            {
                chargeCheckTimer.Restart();
                if (DrawCharge())
                {
                    StartCharge();
                    code = kChargeCode;
                }
            }
            else
            {
                EnterChase();
                code = kChaseCode;
            }
            SendMove(code);
        }

        public override void OnChaseHook()
        {
            float s = SqrDistanceToTarget();
            int code = kNoCode;
            if (s < attackRange * attackRange)
            {
                ExitChase();
                EnterAttack();
                code = kAttackCode;
            }
            else if (InChargeBand(s) && chargeCheckTimer.IsReady())
            {
                chargeCheckTimer.Restart();
                if (DrawCharge())
                {
                    ExitChase();
                    StartCharge();
                    code = kChargeCode;
                }
            }
            SendMove(code);
        }

        // A step sounds near the start of each pass of the run clip, at most every 0.4 s.
        public override void OnUpdateChase()
        {
            AnimationState run = animation != null ? animation[GetRunClip()] : null;
            if (run == null || run.length <= 0f || !extraTimer1.IsReady())
                return;
            float t = run.time / run.length;
            if (t - Mathf.Floor(t) < 0.1f)
            {
                extraTimer1.Restart();
                PlaySound4(kFootstepSound);
            }
        }

        // The chosen move goes to the other players only online.
        void SendMove(int code)
        {
            if (code == kNoCode || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position));
        }

        public void StartCharge()
        {
            SetState(ChargeState);
            PlaySound4(kChargeSound);
            Vector3 to = targetPoint - transform.position;
            Vector3 destination = targetPoint - 2f * to.normalized;
            if (navAgent != null)
            {
                navAgent.Resume();
                navAgent.SetDestination(destination);
                navAgent.speed = kChargeSpeed;
                SetManualRotation(false);
            }
        }

        bool InChargePath(GameUnit unit)
        {
            if (unit == null || unit.transform == null)
                return false;
            Vector3 p = unit.transform.position;
            return Vector3.Distance(p, transform.position) < kChargeReach && transform.InverseTransformPoint(p).z > 0f;
        }

        // No clip window limits these hits: everything in front within reach is knocked down, each
        // at most once per its hit-rate period.
        public void UpdateCharge()
        {
            PlayHeld(kChargeClip);
            Player player = localPlayer;
            if (player != null)
            {
                if (player.IsEnemyTimerReady(this) && InChargePath(player))
                {
                    player.ReceiveHit(attackPower, this);
                    player.RestartEnemyTimer(this);
                }
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.CanAct() && unit.IsHitCooldownReady(this) && InChargePath(unit))
                    {
                        unit.TakeDamage(attackPower);
                        unit.RestartHitCooldown(this);
                    }
            }
            if (HasPlayed(kChargeClip))
            {
                StopNavigation();
                EnterCombatReadyAfterAttack();
            }
        }
    }
}
