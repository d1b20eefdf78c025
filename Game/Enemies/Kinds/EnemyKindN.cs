using TarneEngine;

namespace TarneGame
{
    // Runs the dashing kind's wait whatever its health: its death comes through the next guarded
    // state. Then it walks on towards its destination.
    public sealed class EnemyKindNWaitState : EnemyState
    {
        public override void Execute(Enemy enemy, float dt)
        {
            var kind = enemy as EnemyKindN;
            if (kind == null)
                return;
            kind.UpdateState5();
            kind.MoveToStoredPoint();
        }
    }

    // The dashing kind (1 of kinds 10 and 24): close by one of three attacks at random; far off an
    // opening, a wait of 3.6 s and one of three dashes to 3 units short of the target point, each
    // followed by its own attack. A dash leaves a marker; the next opening sets off an effect at it
    // and removes it.
    public class EnemyKindN : Enemy
    {
        const float kDashShort = 3f;
        const float kWait = 3.6f;
        const float kStrikeReach = 12f;

        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState1 = new EnemyKindState<EnemyKindN>(e => e.UpdateState1());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState2 = new EnemyKindState<EnemyKindN>(e => e.UpdateState2());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState3 = new EnemyKindState<EnemyKindN>(e => e.UpdateState3());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState4 = new EnemyKindState<EnemyKindN>(e => e.UpdateState4());
        public static readonly EnemyKindNWaitState EnemyKindNState5 = new EnemyKindNWaitState();
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState6 = new EnemyKindState<EnemyKindN>(e => e.UpdateState6());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState7 = new EnemyKindState<EnemyKindN>(e => e.UpdateState7());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState8 = new EnemyKindState<EnemyKindN>(e => e.UpdateState8());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState9 = new EnemyKindState<EnemyKindN>(e => e.UpdateState9());
        public static readonly EnemyKindState<EnemyKindN> EnemyKindNState10 = new EnemyKindState<EnemyKindN>(e => e.UpdateState10());

        public MeleeHitWindow attackKeyA;
        public MeleeHitWindow attackKeyB;
        public CooldownTimer actionTimer = new CooldownTimer();
        public GameObject markerEffect;
        public Vector3 markerPoint;
        public Transform attackPoint;
        public float waitStart;

        public override string GetKindName() { return KindNLiterals.Name; }
        public override void OnEnterHurt() { PlaySound4(KindNLiterals.HurtSound); }
        public override void PlayDeathSound() { PlaySound4(KindNLiterals.DeathSound); }
        public override void PlayAlertSound() { PlaySound4(KindNLiterals.AlertSound); }
        public override void OnChaseHook() { }

        public override bool IsTargetable()
        {
            return base.IsTargetable() && state != EnemyKindNState1;
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            attachmentPath = "";
            actionTimer.Start(2f, false);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform != null)
                SetHitWindows();
        }

        public void SetHitWindows()
        {
            attackKeyA = Window(KindNLiterals.Attack1, attackPower);
            attackKeyB = Window(KindNLiterals.Attack2, paramC24);
        }

        MeleeHitWindow Window(string clip, int damage)
        {
            return new MeleeHitWindow {
                clipName = clip, origin = transform, startFraction = 0.4f, endFraction = 1f, range = attackRange, coneAngle = 30f,
                damage = damage, reactionValue = 0f,
            };
        }

        public override void FindAttachPoints()
        {
            base.FindAttachPoints();
            attackPoint = transform != null ? transform.Find(KindNLiterals.AttackPoint) : null;
        }

        void Send(int code, Vector3 dash)
        {
            if (!GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, dash));
        }

        bool Played(string clip, float fraction)
        {
            return IsClipMissing(clip) || IsAnimationPast(clip, fraction);
        }

        void Spawned(string resource, Vector3 at)
        {
            var prefab = Resources.Load(resource) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
        }

        // Idle: a target close enough (12, flat) gets the strike once the first 2 s have passed.
        public override void UpdateIdle()
        {
            SelectTarget(false);
            NavigateToMoveTarget();
            PlayAnimationLooped(GetWalkClip(), WrapMode.Loop);
            if (!isAuthority || !actionTimer.IsReady() || target == null || transform == null)
                return;
            Vector3 v = targetPoint - transform.position;
            v.y = 0f;
            if (v.sqrMagnitude >= kStrikeReach * kStrikeReach)
                return;
            IdleHook();
            EnterState6();
            Send(41, Vector3.zero);
        }

        public override void EnterIdle() { SetState(IdleState); }

        public override void EnterReturnHome(Vector3 point)
        {
            SetState(IdleState);
            Step(point);
        }

        // Engaging starts at the wait.
        public override void EnterAlerted()
        {
            EnterState5();
            if (group != null)
                group.isAlerted = true;
            MoveToStoredPoint();
        }

        // The states' walk: towards the target point, which the destination follows.
        public void MoveToStoredPoint()
        {
            moveTarget = targetPoint;
            NavigateToMoveTarget();
        }

        public override void UpdateCombatReady()
        {
            PlayAnimationLooped(GetWalkClip(), WrapMode.Loop);
            NavigateToMoveTarget();
            if (!isAuthority)
                return;
            SelectTarget(false);
            if (target != null)
                DecideAttack();
        }

        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            ExitCombatReady();
            if (SqrDistanceToTarget() >= attackRange * attackRange)
            {
                EnterState1();
                Send(48, Vector3.zero);
                return;
            }
            float r = Random.Range(0f, 3f);
            if (r <= 1f)
            {
                EnterState8();
                Send(45, Vector3.zero);
            }
            else if (r <= 2f)
            {
                EnterState9();
                Send(46, Vector3.zero);
            }
            else
            {
                EnterState10();
                Send(47, Vector3.zero);
            }
        }

        public override void OnDyingHook()
        {
            if (markerEffect != null)
                Object.Destroy(markerEffect);
            markerEffect = null;
        }

        public override void Die()
        {
            if (!IsInPlay())
                return;
            OnDyingHook();
            base.Die();
            if (transform != null)
                Spawned(KindNLiterals.DeathEffect, transform.position);
        }

        // Moves the agent (or, without one, the body) by the offset at once.
        void Step(Vector3 point)
        {
            if (transform == null)
                return;
            Vector3 offset = point - transform.position;
            if (navAgent != null)
            {
                navAgent.Resume();
                navAgent.Move(offset);
            }
            else
                transform.position = point;
        }

        // The marker: one until the next opening; its point follows every dash.
        public void LeaveMarker()
        {
            if (markerEffect == null)
            {
                var prefab = Resources.Load(KindNLiterals.Marker) as GameObject;
                if (prefab != null)
                    markerEffect = (GameObject)Object.Instantiate(prefab, transform.position, Quaternion.identity);
            }
            markerPoint = transform.position;
        }

        // 1: the opening.
        public void EnterState1()
        {
            SetState(EnemyKindNState1);
            Spawned(KindNLiterals.OpeningEffect, markerPoint);
            if (markerEffect != null)
                Object.Destroy(markerEffect);
            markerEffect = null;
            PlaySound4(KindNLiterals.OpeningSound);
        }

        public void UpdateState1()
        {
            PlayHeld(KindNLiterals.Opening);
            if (Played(KindNLiterals.Opening, 1f))
                EnterState5();
        }

        // 2-4: the dashes.
        void EnterDash(EnemyState s, Vector3 dash, bool sound)
        {
            SetState(s);
            MoveToStoredPoint();
            Step(dash);
            syncCorrection = Vector3.zero;
            syncStep = syncSteps;
            if (sound)
                PlaySound4(KindNLiterals.DashSound);
        }

        public void EnterState2(Vector3 dash) { EnterDash(EnemyKindNState2, dash, true); }
        public void EnterState3(Vector3 dash) { EnterDash(EnemyKindNState3, dash, false); }

        public void EnterState4(Vector3 dash)
        {
            StopNavigation();
            EnterDash(EnemyKindNState4, dash, false);
        }

        void UpdateDash(bool stop, System.Action next)
        {
            if (stop)
                StopNavigation();
            PlayHeld(KindNLiterals.Dash);
            if (Played(KindNLiterals.Dash, 0.1f))
                LeaveMarker();
            if (Played(KindNLiterals.Dash, 1f))
                next();
        }

        public void UpdateState2() { UpdateDash(true, EnterState8); }
        public void UpdateState3() { UpdateDash(true, EnterState9); }
        public void UpdateState4() { UpdateDash(false, EnterState10); }

        // 5: the wait, then a dash to 3 units short of the target point.
        public void EnterState5()
        {
            SetState(EnemyKindNState5);
            waitStart = Time.time;
        }

        public void UpdateState5()
        {
            if (!isAuthority || transform == null || CheckLeash() || Time.time - waitStart <= kWait)
                return;
            Vector3 v = targetPoint - transform.position;
            v.y = 0f;
            Vector3 dash = transform.position + v.normalized * (v.magnitude - kDashShort);
            float r = Random.Range(0f, 3f);
            if (r <= 1f)
            {
                EnterState2(dash);
                Send(42, dash);
            }
            else if (r <= 2f)
            {
                EnterState3(dash);
                Send(43, dash);
            }
            else
            {
                EnterState4(dash);
                Send(44, dash);
            }
        }

        // 6-7: the strike from idle and its recovery.
        public void EnterState6()
        {
            SetState(EnemyKindNState6);
            MoveToStoredPoint();
            PlayAlertSound();
            PlaySound4(KindNLiterals.DashSound);
        }

        public void UpdateState6() { UpdateDash(false, EnterState7); }

        public void EnterState7()
        {
            SetState(EnemyKindNState7);
            MoveToStoredPoint();
        }

        public void UpdateState7()
        {
            PlayHeld(KindNLiterals.Recovery);
            if (Played(KindNLiterals.Recovery, 1f))
                EnterState1();
        }

        // 8-10: the attacks.
        public void EnterState8()
        {
            SetState(EnemyKindNState8);
            PlaySound4(KindNLiterals.Attack1Sound);
        }

        public void UpdateState8() { UpdateKeyed(KindNLiterals.Attack1, attackKeyA); }

        public void EnterState9()
        {
            SetState(EnemyKindNState9);
            if (transform != null)
                Spawned(KindNLiterals.Attack2Effect, transform.position);
            PlaySound4(KindNLiterals.Attack2Sound);
        }

        public void UpdateState9() { UpdateKeyed(KindNLiterals.Attack2, attackKeyB); }

        void UpdateKeyed(string clip, MeleeHitWindow window)
        {
            PlayHeld(clip);
            MoveToStoredPoint();
            ApplyPlayerHit(window);
            if (Played(clip, 1f))
                EnterCombatReady();
        }

        public void EnterState10()
        {
            SetState(EnemyKindNState10);
            if (transform != null)
                Spawned(KindNLiterals.Attack3Effect, transform.position);
            PlaySound4(KindNLiterals.Attack3Sound);
        }

        public void UpdateState10()
        {
            PlayHeld(KindNLiterals.Attack3);
            MoveToStoredPoint();
            ApplyAreaHit();
            if (Played(KindNLiterals.Attack3, 1f))
                EnterCombatReady();
        }

        // Everyone within paramC22 (flat) of the attack point, each as often as its hit gate allows.
        public void ApplyAreaHit()
        {
            Player player = localPlayer;
            if (player == null)
                return;
            Vector3 centre = attackPoint != null ? attackPoint.position : transform.position;
            float r2 = (float)(paramC22 * paramC22);
            if (player.transform != null && player.IsEnemyTimerReady(this) && FlatSqr(player.transform.position, centre) < r2)
            {
                player.ReceiveHit(attackPower, this);
                player.RestartEnemyTimer(this);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (unit.transform != null && unit.IsHitCooldownReady(this) && FlatSqr(unit.transform.position, centre) < r2)
                {
                    unit.TakeDamage(attackPower);
                    unit.RestartHitCooldown(this);
                }
        }

        // The other clients take the authority's strikes, dashes (to its dash point) and turns.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case 41: EnterState6(); break;
                case 42: EnterState2(vector); break;
                case 43: EnterState3(vector); break;
                case 44: EnterState4(vector); break;
                case 45: EnterState8(); break;
                case 46: EnterState9(); break;
                case 47: EnterState10(); break;
                case 48: EnterState1(); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class KindNLiterals
    {
        public const string Name = "dasher";
        public const string Opening = "getup";
        public const string Dash = EnemyLiterals.RunClip;
        public const string Recovery = "hit";
        public const string Attack1 = EnemyLiterals.AttackClip;
        public const string Attack2 = "chop";
        public const string Attack3 = "slam";
        public const string AttackPoint = BonePaths.rightHand;
        public const string Marker = "Effects/DashMarker";
        public const string OpeningEffect = "Effects/DashBurst";
        public const string Attack2Effect = "Effects/DashCut";
        public const string Attack3Effect = "Effects/DashQuake";
        public const string DeathEffect = "Effects/EnemyDeath";
        public const string OpeningSound = "dasher_open";
        public const string DashSound = "dasher_dash";
        public const string AlertSound = "dasher_alert";
        public const string HurtSound = "dasher_hurt";
        public const string DeathSound = "dasher_death";
        public const string Attack1Sound = "dasher_attack1";
        public const string Attack2Sound = "dasher_attack2";
        public const string Attack3Sound = "dasher_attack3";
    }
}
