using TarneEngine;

namespace TarneGame
{
    // The per-frame update and the states' enter, update and exit operations. Decisions (wander,
    // target selection, leash, attacks) run only on the authority; the others follow the network.
    public partial class Enemy
    {
        public virtual void UpdateFrame(float dt)
        {
            if (!isActive)
                return;
            UpdateStatusEffects();
            if (target != null)
            {
                if (target.CanAct() && target.transform != null)
                    targetPoint = target.transform.position;
                else
                    target = null;
            }
            bool alive = IsInPlay();
            if (alive)
                RegenerateValuePool(dt);
            if (!isAuthority && syncStep < syncSteps && transform != null)
            {
                transform.position += syncCorrection / syncSteps;
                ++syncStep;
            }
            if (IsManualRotationActive() && transform != null)
            {
                Vector3 forward = Vector3.RotateTowards(transform.forward, lookPoint - transform.position, turnStep, 100f);
                transform.LookAt(transform.position + forward);
            }
            if (state != null)
                state.Execute(this, dt);
            UpdateOffMeshLink();
            if (IsInPlay())
                UpdateDamageOverTime();
        }

        // While the agent crosses a link it walks at 0.9; the state's speed comes back afterwards.
        void UpdateOffMeshLink()
        {
            if (navAgent == null)
                return;
            bool onLink = navAgent.isOnOffMeshLink;
            if (!onOffMeshLink && onLink)
            {
                savedSpeed = navAgent.speed;
                navAgent.speed = 0.9f;
                onOffMeshLink = true;
            }
            else if (onOffMeshLink && !onLink)
            {
                navAgent.speed = savedSpeed;
                onOffMeshLink = false;
            }
        }

        // A network position correction, spread over the next syncSteps frames.
        public void ApplyNetworkCorrection(Vector3 correction)
        {
            syncCorrection = correction;
            syncStep = 0;
        }

        public virtual void SetState(EnemyState next)
        {
            state = next;
        }

        // Leaves the current state through its exit operation (the removed state has none).
        public virtual void ExitState()
        {
            if (state == IdleState) ExitIdle();
            else if (state == WanderState) ExitWander();
            else if (state == CombatReadyState) ExitCombatReady();
            else if (state == ChaseState) ExitChase();
            else if (state == AttackState) ExitAttack();
            else if (state == HurtState) ExitHurt();
            else if (state == DeadState) ExitDead();
            else if (state == ReturnHomeState) ExitReturnHome();
            else if (state == AlertedState) ExitAlerted();
            else if (state == SpecialState) ExitSpecial();
        }

        // A player joined the fight: the movement states start over.
        public virtual void ResetMovementState()
        {
            if (state == ChaseState)
            {
                ExitChase();
                EnterCombatReady();
            }
            else if (state == WanderState)
            {
                ExitWander();
                EnterIdleAfterCombat();
            }
        }

        // A one-shot clip held at its end: started from its beginning once, then left alone while it
        // holds, so its end can be waited for. A clip still playing in another wrap mode (the run a
        // charge takes over from the chase) is stopped first: left playing, the start would keep it
        // in that mode and rewind it every frame, frozen on its first frame and never played through.
        protected void PlayHeld(string clip)
        {
            AnimationState s = animation != null ? animation[clip] : null;
            if (s != null && s.wrapMode == WrapMode.ClampForever && IsPlaying(clip))
                return;
            if (s != null)
            {
                if (IsPlaying(clip))
                    StopClip(clip);
                s.speed = 1f;
                s.time = 0f;
            }
            PlayAnimationNow(clip, WrapMode.ClampForever);
        }

        // A held clip has played to its end; a model without the clip does not hold its state forever.
        public bool HasPlayed(string clip)
        {
            return animation == null || animation[clip] == null || IsAnimationPast(clip, 1f);
        }

        public bool IsAnimationPast(string clip, float fraction)
        {
            return GetAnimationProgress(clip, fraction);
        }

        // Idle.
        public virtual void EnterIdle()
        {
            SetState(IdleState);
            StampActionTimeJittered();
        }

        public virtual void EnterIdleAfterCombat()
        {
            SetState(IdleState);
            lastActionTime = Time.time - attackInterval + Random.Range(0f, 0.2f);
        }

        public virtual void ExitIdle() { }
        public virtual void IdleHook() { }

        // While no destination is reachable a new one is drawn every frame; the action time is not
        // stamped again.
        public virtual void UpdateIdle()
        {
            PlayAnimationLooped(EnemyLiterals.IdleClip, WrapMode.Loop);
            if (AlertCheck())
                return;
            if (isAuthority && TimeSinceLastAction() > idleTime)
            {
                Vector3 direction = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
                Vector3 destination = GetHomePoint() + direction * Random.Range(10f, 20f);
                if (CanNavigateTo(destination))
                {
                    EnterWander(destination);
                    SendPose(5, destination, 0);
                }
            }
        }

        // Wander.
        public virtual void EnterWander(Vector3 point)
        {
            SetState(WanderState);
            StampWanderStart();
            moveTarget = point;
            NavigateToMoveTarget();
            StampSync();
        }

        public virtual void ExitWander()
        {
            StopNavigation();
        }

        public virtual void OnUpdateWander() { }

        public virtual bool HasFinishedWander()
        {
            return TimeSinceWanderStart() > 15f || SqrDistanceToPoint(moveTarget) < 4f;
        }

        public virtual void UpdateWander()
        {
            PlayAnimationLooped(GetWalkClip(), WrapMode.Loop);
            OnUpdateWander();
            SendTimedPose(5, moveTarget);
            if (AlertCheck())
                return;
            if (HasFinishedWander())
            {
                ExitWander();
                EnterIdle();
            }
        }

        // Combat-ready: the next decision comes almost at once.
        public virtual void EnterCombatReady()
        {
            SetState(CombatReadyState);
            lastActionTime = Time.time - attackInterval + Random.Range(0f, 0.5f);
            if (isAuthority)
                SelectTarget(false);
        }

        // A full attack interval passes before the next decision.
        public virtual void EnterCombatReadyAfterAttack()
        {
            SetState(CombatReadyState);
            lastActionTime = Time.time + Random.Range(-0.5f, 0.5f);
            if (isAuthority)
                SelectTarget(false);
        }

        public virtual void ExitCombatReady() { }
        public virtual void DecideAttack() { }

        public virtual void UpdateCombatReady()
        {
            PlayAnimationLooped(EnemyLiterals.IdleClip, WrapMode.Loop);
            FaceTarget();
            if (isAuthority && !CheckLeash() && CheckTargetPresent())
                DecideAttack();
        }

        // Chase.
        public virtual void EnterChase()
        {
            SetState(ChaseState);
            StampSync();
            NavigateToTarget(true);
        }

        public virtual void ExitChase()
        {
            StopNavigation();
        }

        public virtual void OnChaseHook() { }
        public virtual void OnUpdateChase() { }
        public virtual string GetWalkClip() { return EnemyLiterals.WalkClip; }
        public virtual string GetRunClip() { return EnemyLiterals.RunClip; }

        public virtual void UpdateChase()
        {
            PlayAnimationLooped(GetRunClip(), WrapMode.Loop);
            NavigateToTarget(false);
            OnUpdateChase();
            SendTimedPose(4, Vector3.zero);
            if (isAuthority && !CheckLeash() && CheckChaseTarget())
                OnChaseHook();
        }

        // Attack.
        public virtual void EnterAttack()
        {
            SetState(AttackState);
            FaceTarget();
        }

        public virtual void ExitAttack() { }
        public virtual void OnUpdateAttack() { }

        public virtual void UpdateAttack()
        {
            PlayHeld(EnemyLiterals.AttackClip);
            OnUpdateAttack();
            if (state == AttackState && HasPlayed(EnemyLiterals.AttackClip))
            {
                ExitAttack();
                EnterCombatReadyAfterAttack();
            }
        }

        // Hurt.
        public virtual void EnterHurt()
        {
            SetState(HurtState);
            StopNavigation();
            OnEnterHurt();
        }

        public virtual void OnEnterHurt() { }
        public virtual void ExitHurt() { }

        public virtual void UpdateHurt()
        {
            PlayHeld(EnemyLiterals.HurtClip);
            if (!HasPlayed(EnemyLiterals.HurtClip))
                return;
            ExitHurt();
            if (hasSpecialPhase && !specialUsed && Health < maxHealth * specialHealthRatio)
                EnterSpecial();
            else
                EnterCombatReady();
        }

        // Special.
        public virtual void EnterSpecial()
        {
            SetState(SpecialState);
            specialUsed = true;
            OnEnterSpecial();
        }

        public virtual void OnEnterSpecial() { }
        public virtual void ExitSpecial() { }

        public virtual void UpdateSpecial()
        {
            PlayHeld(EnemyLiterals.SpecialClip);
            if (HasPlayed(EnemyLiterals.SpecialClip))
            {
                ExitSpecial();
                EnterCombatReady();
            }
        }

        // Alerted: the group's other members skip their own reaction meanwhile.
        public virtual void EnterAlerted()
        {
            SetState(AlertedState);
            if (group != null)
                group.skipAlertReaction = true;
            FaceTarget();
            OnEnterAlerted();
        }

        public virtual void OnEnterAlerted() { }
        public virtual void ExitAlerted() { }

        public virtual void UpdateAlerted()
        {
            if (playsAlertAnimation && (group == null || !group.isAlerted))
            {
                PlayHeld(EnemyLiterals.AlertClip);
                FaceTarget();
                if (!HasPlayed(EnemyLiterals.AlertClip))
                    return;
            }
            ExitAlerted();
            EnterCombatReady();
            if (group != null)
                group.AlertMembers(target);
        }

        // Return home, at twice the run speed.
        public virtual void EnterReturnHome(Vector3 point)
        {
            FlowLog.Write("enemy " + unitName + " gives up and walks home, " + Mathf.RoundToInt(Mathf.Sqrt(SqrDistanceToPoint(point))) + " m");
            SetState(ReturnHomeState);
            moveTarget = point;
            NavigateHome();
            StampSync();
            StampReturnStart();
        }

        // Home restores the enemy.
        public virtual void ExitReturnHome()
        {
            StopNavigation();
            Health = maxHealth;
            ValuePool = maxValue;
            FlowLog.Write("enemy " + unitName + " is home, whole again");
            SendHomeReset();
        }

        public virtual bool HasReachedHome()
        {
            return SqrDistanceToPoint(moveTarget) < 49f || TimeSinceReturnStart() > returnTimeout;
        }

        public virtual void UpdateReturnHome()
        {
            PlayAnimationLooped(GetRunClip(), WrapMode.Loop);
            SendTimedPose(3, moveTarget);
            if (HasReachedHome())
            {
                ExitReturnHome();
                EnterIdle();
            }
        }

        // Speeds follow the status effects' modifier every frame, so slows and hastes act on them.
        // A slow past 100 % stops the enemy rather than turning its walk around.
        public virtual void UpdateStatusEffects()
        {
            statusEffects.Reset();
            ApplyTimedEffects();
            // The summons' status records (a trap's or a support summon's slow) act here too.
            skillContainer.ApplyPassiveSkills(this);
            float m = statusEffects.moveSpeedPercent;
            float factor = Mathf.Max(0f, 1f + m);
            specialSpeed = baseSpecialSpeed * factor;
            runSpeed = baseRunSpeed * factor;
            int[] counters = statusEffects.elementBonus;
            UpdateTint(2, counters[0]);
            UpdateTint(3, counters[1]);
            UpdateTint(4, counters[2]);
            UpdateSlowEffect(m);
        }
    }
}
