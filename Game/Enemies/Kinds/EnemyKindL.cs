using TarneEngine;

namespace TarneGame
{
    // The charging kind (1 of kinds 1 and 14): it roams around home, closes in by running to points
    // beside its target, climbs above it, winds up and charges down in a straight line, stopping at
    // the first unit it hits (the local player first) or once it comes within 1.1 of the target's
    // height, then climbs back from where the wind-up began.
    public class EnemyKindL : Enemy
    {
        const int kChaseCode = 4;
        const int kLeashCode = 5;
        const int kGroundCode = 22;
        const int kWanderCode = 23;
        const int kCircleCode = 24;
        const int kWindUpCode = 25;
        const int kClimbCode = 26;
        const int kGroundMask = 1 << LayerNumbers.groundLayer;
        const int kGroundAndObstacles = 1 << LayerNumbers.groundLayer | 1 << LayerNumbers.obstacleLayer;

        public static readonly EnemyKindState<EnemyKindL> EnemyKindLState1 = new EnemyKindState<EnemyKindL>(e => e.UpdateState1());
        public static readonly EnemyKindState<EnemyKindL> EnemyKindLState2 = new EnemyKindState<EnemyKindL>(e => e.UpdateState2());
        public static readonly EnemyKindState<EnemyKindL> EnemyKindLState3 = new EnemyKindState<EnemyKindL>(e => e.UpdateState3());
        public static readonly EnemyKindState<EnemyKindL> EnemyKindLState4 = new EnemyKindState<EnemyKindL>(e => e.UpdateState4());
        public static readonly EnemyKindState<EnemyKindL> EnemyKindLState5 = new EnemyKindState<EnemyKindL>(e => e.UpdateState5());

        public CooldownTimer chargeStartTimer = new CooldownTimer();
        public CooldownTimer chargeHitTimer = new CooldownTimer();
        public CooldownTimer chargeSoundTimer = new CooldownTimer();
        public CooldownTimer footstepTimer = new CooldownTimer();
        public float wanderRadius;
        public bool flankSide;
        public float approachDistance;
        public float wanderDelay;
        public Vector3 chargePoint;
        public Vector3 groundPoint;

        public override string GetKindName() { return KindLLiterals.Name; }
        public override void OnEnterHurt() { PlaySound4(KindLLiterals.HurtSound); }

        public override void PlayDeathSound()
        {
            StopSounds(KindLLiterals.ChargeSound);
            StopSounds(KindLLiterals.StepSound);
            PlaySound4(KindLLiterals.DeathSound);
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            attachmentPath = "";
            turnRate = 180f;
            turnSpeedFactor = 0.015f;
            navWalkableMask = 1 << 3;
            wanderRadius = Random.Range(10f, 20f);
            flankSide = Random.Range(0, 100) < 50;
            approachDistance = sightRange + Random.Range(-2f, 2f);
            wanderDelay = Random.Range(0f, 1f);
            chargePoint = groundPoint = Vector3.zero;
            chargeStartTimer.Start(1f, false);
            chargeHitTimer.Start(0.3f, false);
            chargeSoundTimer.Start(5f, false);
            footstepTimer.Start(0.5f, true);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform != null && spawnMode != 0)
                EnterState4(transform.position);
        }

        // The engage range is the sight range: within it the kind circles its target.
        float EngageRange { get { return sightRange; } }

        void Send(int code)
        {
            if (!isAuthority || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, moveTarget));
        }

        void SendFlagged(int code, byte flag)
        {
            if (!isAuthority || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, moveTarget, flag));
        }

        // A point on the circle of radius r around c towards a point 0.36 r beside the enemy, on the
        // ground found above it and reachable; else (climbing) the ground point, or the enemy's own
        // position with the other side for the next try.
        public Vector3 RepositionPoint(Vector3 c, float r)
        {
            float h = GetHomePoint().y;
            Vector3 e = new Vector3(transform.position.x, h, transform.position.z);
            Vector3 centre = new Vector3(c.x, h, c.z);
            Vector3 s = Vector3.Cross(e - centre, Vector3.up).normalized;
            if (!flankSide)
                s = -s;
            Vector3 candidate = centre + r * ((e + s * (0.36f * r)) - centre).normalized;
            RaycastHit hit;
            if (Physics.Raycast(candidate, Vector3.up, out hit, 100f, kGroundMask))
            {
                Vector3 p = hit.point + new Vector3(0f, 0.2f, 0f);
                if (CanNavigateTo(p))
                    return p;
            }
            if (state == EnemyKindLState1)
                return groundPoint;
            flankSide = !flankSide;
            return transform.position;
        }

        Vector3 HomePoint() { return RepositionPoint(GetHomePoint(), wanderRadius); }
        Vector3 NearTarget() { return RepositionPoint(targetPoint, approachDistance); }

        // Wander (running between points around home).
        public override void UpdateWander()
        {
            PlayAnimationOnce(EnemyLiterals.RunClip, WrapMode.Loop, 1f);
            if (AlertCheck())
                return;
            if (isAuthority && FlatSqr(moveTarget, transform.position) < 1f)
            {
                EnterWander(HomePoint());
                Send(kWanderCode);
            }
        }

        // Idle: a wander step to a ground point reachable in a straight line.
        public override void UpdateIdle()
        {
            if (!isAuthority || TimeSinceLastAction() <= wanderDelay)
                return;
            PlayAnimationLooped(EnemyLiterals.RunClip, WrapMode.Loop);
            Vector3 direction = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            float distance = Random.Range(10f, 20f);
            Vector3 point = GetHomePoint() + direction * distance;
            RaycastHit hit;
            if (!Physics.Raycast(point, Vector3.up, out hit, 100f, kGroundMask))
                return;
            groundPoint = hit.point + new Vector3(0f, 0.2f, 0f);
            if (!Physics.Raycast(transform.position, groundPoint - transform.position, out hit, distance + 1f, kGroundAndObstacles)
                || hit.collider.gameObject.layer != LayerNumbers.groundLayer)
                return;
            IdleHook();
            EnterState5(groundPoint);
            Send(kGroundCode);
        }

        public override bool CheckLeash()
        {
            if (spawnMode == 2 || !leashCheckTimer.IsReady())
                return false;
            leashCheckTimer.Restart();
            if (FlatSqr(GetHomePoint(), transform.position) <= (float)(leashRange * leashRange))
                return false;
            Vector3 p = HomePoint();
            ExitState();
            EnterWander(p);
            Send(kLeashCode);
            return true;
        }

        // The next move while chasing: circle a target within the engage range.
        public override void OnChaseHook()
        {
            if (target == null)
                SelectTarget(true);
            if (target == null && spawnMode != 2)
            {
                StopNavigation();
                moveTarget = HomePoint();
                EnterWander(moveTarget);
                Send(kWanderCode);
                return;
            }
            if (CheckLeash())
                return;
            if (FlatSqr(targetPoint, transform.position) >= EngageRange * EngageRange)
                return;
            StopNavigation();
            EnterState4(NearTarget());
            Send(kCircleCode);
        }

        public override void UpdateAlerted()
        {
            if (playsAlertAnimation)
            {
                base.UpdateAlerted();
                return;
            }
            OnEnterAlerted();
            EnterChase();
            if (group != null)
                group.AlertMembers(target);
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == EnemyKindLState1)
                StampActionTimeJittered();
            else if (state == EnemyKindLState4)
                StopNavigation();
        }

        public override void EngageTarget(GameUnit unit)
        {
            if (unit == null)
                return;
            if (state == WanderState)
                ExitState();
            SetTarget(unit);
            EnterChase();
        }

        // The agent is enabled only while it walks (it is made stopped, so off): the climb, the
        // wind-up and the charge move the body off the navigation mesh, where an enabled agent
        // would pull it back.
        public override void StopNavigation() { TurnNavAgentOff(false); }

        public override void NavigateToMoveTarget()
        {
            if (navAgent != null)
                navAgent.enabled = true;
            base.NavigateToMoveTarget();
        }

        public override void NavigateHome()
        {
            if (navAgent != null)
                navAgent.enabled = true;
            base.NavigateHome();
        }

        // The agent is enabled for the test and left as it was.
        public override bool CanNavigateTo(Vector3 point)
        {
            if (navAgent == null)
                return false;
            bool was = navAgent.enabled;
            navAgent.enabled = true;
            bool clear = base.CanNavigateTo(point);
            navAgent.enabled = was;
            return clear;
        }

        // The path to the target follows the ground above the target point, at most every 9 / speed s.
        public override void NavigateToTarget(bool force)
        {
            if (!force && Time.time - lastRepathTime <= 9f / Mathf.Max(runSpeed, 0.01f))
                return;
            lastRepathTime = Time.time;
            RaycastHit hit;
            if (navAgent == null || !Physics.Raycast(targetPoint, Vector3.up, out hit, 100f, kGroundMask))
                return;
            moveTarget = hit.point + new Vector3(0f, 0.2f, 0f);
            Walk(moveTarget, runSpeed);
        }

        void Walk(Vector3 destination, float speed)
        {
            navAgent.enabled = true;
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = speed;
            SetManualRotation(false);
        }

        public override void UpdateFrame(float dt)
        {
            base.UpdateFrame(dt);
            if (!isActive || animation == null)
                return;
            AnimationState run = animation[EnemyLiterals.RunClip];
            if (run == null || run.length <= 0f || !IsPlaying(EnemyLiterals.RunClip) || !footstepTimer.IsReady())
                return;
            float t = run.time / run.length;
            if (t - Mathf.Floor(t) < 0.1f)
            {
                footstepTimer.Restart();
                PlayStepSound();
            }
        }

        public override void PlayStepSound() { PlaySound4(KindLLiterals.StepSound); }

        // 1: the climb back above the destination.
        public void EnterState1(Vector3 destination)
        {
            SetState(EnemyKindLState1);
            moveTarget = destination;
            turnSpeedFactor = 0.015f;
            StampSync();
            TurnToTargetPoint();
        }

        public void UpdateState1()
        {
            PlayAnimationOnce(EnemyLiterals.RunClip, WrapMode.Loop, 1.3f);
            if (Rise(moveTarget, 0.6f * runSpeed, kClimbCode, false))
                return;
            if (!isAuthority)
                return;
            StampActionTimeJittered();
            EnterState4(NearTarget());
            Send(kCircleCode);
        }

        // Turns to the point and rises while not far below it; moves on while at or below its
        // height, the walk by the character controller (so that it keeps to the ground and walls),
        // the climb by the body. False once above it.
        bool Rise(Vector3 point, float speed, int code, bool walk)
        {
            float dt = Time.deltaTime;
            Vector3 p = transform.position;
            TurnTowardsFlat(point);
            if (p.y >= point.y - 7f)
                transform.position += Vector3.up * dt;
            if (transform.position.y > point.y)
                return false;
            Vector3 step = transform.forward * speed * dt;
            if (walk && characterController != null)
                characterController.Move(step);
            else
                transform.position += step;
            if (isAuthority && TimeSinceLastSync() > syncInterval)
            {
                StampSync();
                Send(code);
            }
            return true;
        }

        // 2: the wind-up, creeping forward.
        public void EnterState2()
        {
            SetState(EnemyKindLState2);
            TurnTowards(targetPoint + Vector3.up);
            chargePoint = transform.position;
            PlayStepSound();
        }

        public void UpdateState2()
        {
            PlayAnimationOnce(KindLLiterals.WindUpClip, WrapMode.ClampForever, 1.5f);
            TurnTowards(targetPoint + Vector3.up);
            transform.position += transform.forward * runSpeed * Time.deltaTime;
            if (IsClipMissing(KindLLiterals.WindUpClip) || IsAnimationPast(KindLLiterals.WindUpClip, 1f))
                EnterState3();
        }

        // 3: the charge.
        public void EnterState3()
        {
            SetState(EnemyKindLState3);
            turnSpeedFactor = 0.1f;
            TurnTowards(targetPoint + Vector3.up);
        }

        public void UpdateState3()
        {
            PlayAnimationOnce(KindLLiterals.ChargeClip, WrapMode.Loop, 1f);
            float y = transform.position.y;
            if (chargeSoundTimer.IsReady() && y < targetPoint.y + 15f)
            {
                chargeSoundTimer.Restart();
                PlaySound4(KindLLiterals.ChargeSound);
            }
            TurnTowards(targetPoint + Vector3.up);
            transform.position += transform.forward * specialSpeed * Time.deltaTime;
            bool ended = false;
            if (isAuthority && chargeHitTimer.IsReady())
            {
                chargeHitTimer.Restart();
                ended = !ProbeSurroundings();
            }
            if (!ended)
                ended = HitFirstUnit();
            if (!ended)
                ended = transform.position.y < targetPoint.y + 1.1f;
            if (!ended)
                return;
            Vector3 forward = transform.forward;
            forward.y = 0f;
            if (forward != Vector3.zero)
                transform.rotation = Quaternion.LookRotation(forward);
            EnterState1(chargePoint);
        }

        // The local player first, then his units: the first one reached takes the hit.
        bool HitFirstUnit()
        {
            Player player = localPlayer;
            if (player == null)
                return false;
            if (Reached(player))
            {
                player.ReceiveHit(attackPower, this);
                return true;
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (Reached(unit))
                {
                    unit.TakeDamage(attackPower);
                    return true;
                }
            return false;
        }

        bool Reached(GameUnit unit)
        {
            return unit.CanAct() && unit.transform != null && FlatSqr(unit.transform.position, transform.position) < 2f
                && transform.position.y < targetPoint.y + 1.7f;
        }

        // 4: circling the target, until a charge.
        public void EnterState4(Vector3 destination)
        {
            SetState(EnemyKindLState4);
            moveTarget = destination;
            if (navAgent != null)
                Walk(destination, walkSpeed);
        }

        public void UpdateState4()
        {
            if (transform != null)
                Debug.DrawLine(transform.position, moveTarget, Color.red);
            PlayAnimationOnce(EnemyLiterals.RunClip, WrapMode.Loop, 1.2f);
            if (!isAuthority)
                return;
            if (target == null)
                SelectTarget(true);
            if (target == null && spawnMode != 2)
            {
                StopNavigation();
                EnterWander(HomePoint());
                Send(kLeashCode);
                return;
            }
            if (CheckLeash())
                return;
            if (TimeSinceLastAction() > attackInterval && chargeStartTimer.IsReady())
            {
                chargeStartTimer.Restart();
                if (ProbeSurroundings())
                {
                    StopNavigation();
                    EnterState2();
                    SendFlagged(kWindUpCode, 100);
                    return;
                }
            }
            if (FlatSqr(moveTarget, transform.position) < 1f)
            {
                EnterState4(NearTarget());
                Send(kCircleCode);
            }
        }

        // 5: the walk to the ground point.
        public void EnterState5(Vector3 destination)
        {
            SetState(EnemyKindLState5);
            // The walk rises to it on every client, not only where it was found.
            moveTarget = groundPoint = destination;
            StampSync();
            TurnToTargetPoint();
        }

        public void UpdateState5()
        {
            PlayAnimationLooped(EnemyLiterals.RunClip, WrapMode.Loop);
            if (Rise(groundPoint, runSpeed, kGroundCode, true) || !isAuthority)
                return;
            EnterWander(HomePoint());
            Send(kWanderCode);
        }

        // Where the agent is off (the climb, the charge, a stop), the walks that turn it back on
        // start from the authority's place itself: an agent enabled half a blend away would be
        // placed there instead.
        public override void ApplyRemotePose(int code, Vector3 position)
        {
            if (isAuthority)
                return;
            if (navAgent != null && !navAgent.enabled && (code == kChaseCode || code == kWanderCode || code == kCircleCode)
                && isActive && transform != null)
            {
                transform.position = position;
                ApplyNetworkCorrection(Vector3.zero);
                return;
            }
            base.ApplyRemotePose(code, position);
        }

        // The other clients take the authority's moves, each to the point it sent.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case kGroundCode: EnterState5(vector); break;
                case kWanderCode: EnterWander(vector); break;
                case kCircleCode: EnterState4(vector); break;
                case kWindUpCode: StopNavigation(); EnterState2(); break;
                case kClimbCode: EnterState1(vector); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }

    public static class KindLLiterals
    {
        public const string Name = "diver";
        public const string WindUpClip = "getup";
        public const string ChargeClip = EnemyLiterals.RunClip;
        public const string StepSound = "diver_step";
        public const string ChargeSound = "diver_charge";
        public const string HurtSound = "diver_hurt";
        public const string DeathSound = "diver_death";
    }
}
