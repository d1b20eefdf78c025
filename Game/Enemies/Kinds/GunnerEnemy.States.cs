using TarneEngine;

namespace TarneGame
{
    // A gunner state: its update runs on a gunner (or a kind derived from it) while it has health;
    // at 0 or less the enemy dies instead. The exit is the gunner's ExitState's.
    public sealed class GunnerState : EnemyState
    {
        public readonly string name;
        readonly System.Action<GunnerEnemy> m_Update;
        readonly System.Action<GunnerEnemy> m_Exit;

        public GunnerState(string name, System.Action<GunnerEnemy> update, System.Action<GunnerEnemy> exit)
        {
            this.name = name;
            m_Update = update;
            m_Exit = exit;
        }

        public override void Execute(Enemy enemy, float dt)
        {
            if (enemy.Health <= 0)
            {
                enemy.Die();
                return;
            }
            var gunner = enemy as GunnerEnemy;
            if (gunner != null)
                m_Update(gunner);
        }

        public void Exit(GunnerEnemy gunner)
        {
            if (m_Exit != null)
                m_Exit(gunner);
        }
    }

    // The gunner's own states: walking to a point, advancing, firing from the open, reloading,
    // running to a cover and the routines at a pillar (hide, walk to the firing spot, step out,
    // burst, step back, walk back) and at a low wall (crouch, rise to stand or peek, burst, duck).
    // A clip played once ends its state when it has played through; a looped move clip's cycle is
    // the fractional part of its time over its length.
    public partial class GunnerEnemy
    {
        public static readonly GunnerState RepositionState = new GunnerState("GunnerRepositionState", g => g.UpdateReposition(), g => g.ExitReposition());
        public static readonly GunnerState HoldCoverState = new GunnerState("GunnerHoldCoverState", g => g.UpdateHoldCover(), g => g.ExitHoldCover());
        public static readonly GunnerState CrouchState = new GunnerState("GunnerCrouchState", g => g.UpdateCrouch(), g => g.ExitCrouch());
        public static readonly GunnerState DuckFromStandState = new GunnerState("GunnerDuckFromStandState", g => g.UpdateDuckFromStand(), g => g.ExitDuckFromStand());
        public static readonly GunnerState StepBackState = new GunnerState("GunnerStepBackState", g => g.UpdateStepBack(), g => g.ExitStepBack());
        public static readonly GunnerState StepOutState = new GunnerState("GunnerStepOutState", g => g.UpdateStepOut(), g => g.ExitStepOut());
        public static readonly GunnerState PillarBurstState = new GunnerState("GunnerPillarBurstState", g => g.UpdatePillarBurst(), g => g.ExitPillarBurst());
        public static readonly GunnerState StandBurstState = new GunnerState("GunnerStandBurstState", g => g.UpdateStandBurst(), g => g.ExitStandBurst());
        public static readonly GunnerState AimOverCoverState = new GunnerState("GunnerAimOverCoverState", g => g.UpdateAimOverCover(), g => g.ExitAimOverCover());
        public static readonly GunnerState RiseToStandState = new GunnerState("GunnerRiseToStandState", g => g.UpdateRiseToStand(), g => g.ExitRiseToStand());
        public static readonly GunnerState WaitBehindPillarState = new GunnerState("GunnerWaitBehindPillarState", g => g.UpdateWaitBehindPillar(), g => g.ExitWaitBehindPillar());
        public static readonly GunnerState DuckFromPeekState = new GunnerState("GunnerDuckFromPeekState", g => g.UpdateDuckFromPeek(), g => g.ExitDuckFromPeek());
        public static readonly GunnerState PeekBurstState = new GunnerState("GunnerPeekBurstState", g => g.UpdatePeekBurst(), g => g.ExitPeekBurst());
        public static readonly GunnerState RiseToPeekState = new GunnerState("GunnerRiseToPeekState", g => g.UpdateRiseToPeek(), g => g.ExitRiseToPeek());
        public static readonly GunnerState MoveToFiringSpotState = new GunnerState("GunnerMoveToFiringSpotState", g => g.UpdateMoveToFiringSpot(), g => g.ExitMoveToFiringSpot());
        public static readonly GunnerState MoveToHiddenSpotState = new GunnerState("GunnerMoveToHiddenSpotState", g => g.UpdateMoveToHiddenSpot(), g => g.ExitMoveToHiddenSpot());
        public static readonly GunnerState AdvanceState = new GunnerState("GunnerAdvanceState", g => g.UpdateAdvance(), g => g.ExitAdvance());
        public static readonly GunnerState ReloadState = new GunnerState("GunnerReloadState", g => g.UpdateReload(), g => g.ExitReload());
        public static readonly GunnerState RunToCoverState = new GunnerState("GunnerRunToCoverState", g => g.UpdateRunToCover(), g => g.ExitRunToCover());
        public static readonly GunnerState FireFromOpenState = new GunnerState("GunnerFireFromOpenState", g => g.UpdateFireFromOpen(), g => g.ExitFireFromOpen());
        public static readonly GunnerState StandUpState = new GunnerState("GunnerStandUpState", g => g.UpdateStandUp(), g => g.ExitStandUp());

        public static readonly new GunnerState[] States = {
            RepositionState, HoldCoverState, CrouchState, DuckFromStandState, StepBackState, StepOutState, PillarBurstState,
            StandBurstState, AimOverCoverState, RiseToStandState, WaitBehindPillarState, DuckFromPeekState, PeekBurstState,
            RiseToPeekState, MoveToFiringSpotState, MoveToHiddenSpotState, AdvanceState, ReloadState, RunToCoverState,
            FireFromOpenState, StandUpState,
        };

        public override void ExitState()
        {
            base.ExitState();
            var own = state as GunnerState;
            if (own != null)
                own.Exit(this);
        }

        // The move clip looped; its cycle's fraction.
        float PlayMoveClip()
        {
            string clip = GetMoveClip();
            PlayAnimationLooped(clip, WrapMode.Loop);
            if (IsClipMissing(clip))
                return 1f;
            AnimationState s = animation[clip];
            if (s.length <= 0f)
                return 1f;
            float t = s.time / s.length;
            return t - Mathf.Floor(t);
        }

        // A clip played once has played through; one the model lacks at once.
        bool PlayOnce(string clip)
        {
            PlayHeld(clip);
            return IsClipMissing(clip) || IsAnimationPast(clip, 1f);
        }

        string PillarClip(string normal, string mirrored)
        {
            return cover != null && cover.side == 1 ? mirrored : normal;
        }

        Vector3 GunOffset { get { return cover != null && cover.side == 1 ? altGunOffset : gunOffset; } }

        // From the gun point towards the target at the gun's height, against the sight layers.
        bool LineOfFire(out bool blocked)
        {
            Vector3 o = GunOffset;
            Vector3 gun = transform.position + transform.right * o.x + transform.up * o.y + transform.forward * o.z;
            Vector3 to = targetPoint + new Vector3(0f, o.y, 0f) - gun;
            probeRay = new Ray(gun, to);
            blocked = false;
            if (!Physics.Raycast(probeRay, out lastRayHit, to.magnitude, kSightMask))
                return false;
            bool seen = IsSeenLayer(lastRayHit.collider);
            blocked = !seen;
            return seen;
        }

        // Reposition.
        public void EnterReposition(Vector3 point)
        {
            SetState(RepositionState);
            underFire = false;
            movePoint = point;
            WalkToMovePoint();
            StampMoveStart();
            StampSync();
        }

        public void UpdateReposition()
        {
            FaceTarget();
            float phase = PlayMoveClip();
            if (phase <= 0.9f)
            {
                SendRepeat(GunnerCodes.Reposition, movePoint, 0);
                return;
            }
            if (target == null)
            {
                ExitReposition();
                EnterCombatReadyAfterAttack();
                return;
            }
            if (SqrTo(movePoint) >= 1f && TimeSinceMoveStart() <= paramC38)
                return;
            ExitReposition();
            if (isAuthority)
            {
                EnterFireFromOpen();
                Send(GunnerCodes.FireFromOpen);
            }
            else
                EnterCombatReadyAfterAttack();
        }

        public void ExitReposition() { StopNavigation(); }

        // Advance.
        public virtual void EnterAdvance()
        {
            SetState(AdvanceState);
            StampMoveStart();
            if (isAuthority)
                SelectTarget(false);
            WalkToTarget();
            StampSync();
        }

        public virtual void UpdateAdvance()
        {
            FaceTarget();
            float phase = PlayMoveClip();
            if (target == null)
            {
                if (phase > 0.9f && !onOffMeshLink)
                {
                    ExitAdvance();
                    EnterCombatReadyAfterAttack();
                }
                return;
            }
            if (!isAuthority)
                return;
            if (phase <= 0.9f)
            {
                SendRepeat(GunnerCodes.Advance, Vector3.zero, 0);
                return;
            }
            float s = SqrFlatDistanceToTarget();
            if (s > Sqr(paramC33))
            {
                ExitAdvance();
                EnterChase();
                Send(GunnerCodes.Chase);
                return;
            }
            bool clear = false;
            if (s <= Sqr(paramC31))
            {
                clear = HasClearShot();
                if (clear && !onOffMeshLink)
                {
                    ExitAdvance();
                    EnterFireFromOpen();
                    probeTimer.Restart();
                    Send(GunnerCodes.FireFromOpen);
                    return;
                }
            }
            else
                clear = HasClearShot();
            if (TimeSinceMoveStart() <= paramC38)
                return;
            if (pressForward)
            {
                if (!clear || onOffMeshLink)
                {
                    StampMoveStart();
                    WalkToTarget();
                }
                else
                    pressForward = false;
            }
            if (!pressForward)
            {
                ExitAdvance();
                EnterFireFromOpen();
                Send(GunnerCodes.FireFromOpen);
            }
        }

        public virtual void ExitAdvance() { StopNavigation(); }

        // Run to cover.
        public virtual void EnterRunToCover(int index, Vector3 spot)
        {
            if (!ClaimCover(index, spot))
            {
                EnterCombatReadyAfterAttack();
                return;
            }
            RunToCoverSpot();
            burstCount = 0;
            SetState(RunToCoverState);
            StampSync();
        }

        public virtual void UpdateRunToCover()
        {
            PlayAnimationLooped(EnemyLiterals.RunClip, WrapMode.Loop);
            if (target == null || cover == null || !cover.HasSpots)
            {
                ExitRunToCover();
                EnterCombatReadyAfterAttack();
                return;
            }
            if (SqrTo(CoverGoal) >= 1f)
            {
                SendRepeat(GunnerCodes.RunToCover, cover.spot, CoverByte);
                return;
            }
            ExitRunToCover();
            if (!isAuthority || !CoverServes())
            {
                EnterCombatReadyAfterAttack();
                return;
            }
            FireFromCover(cover.index);
        }

        public virtual void ExitRunToCover() { StopNavigation(); }

        // Move to the pillar's firing spot: arrival once the gun point sees the target, checked
        // every 0.2 s, or within 1.0 of the spot.
        public virtual void EnterMoveToFiringSpot(int index)
        {
            if (!Claim(index))
                return;
            SetState(MoveToFiringSpotState);
            WalkToFiringSpot();
        }

        public virtual void UpdateMoveToFiringSpot()
        {
            FaceTarget();
            PlayMoveClip();
            if (target == null || cover == null || !cover.HasSpots)
            {
                ExitMoveToFiringSpot();
                EnterCombatReadyAfterAttack();
                return;
            }
            bool arrived = false;
            if (sightCheckTimer.IsReady())
            {
                sightCheckTimer.Restart();
                bool blocked;
                arrived = LineOfFire(out blocked);
            }
            if (!arrived && SqrTo(cover.firingSpot.transform.position) >= 1f)
                return;
            ExitMoveToFiringSpot();
            if (isAuthority)
            {
                EnterStepOut(cover.index);
                SendWithCover(GunnerCodes.StepOut);
            }
            else
                EnterWaitBehindPillar();
        }

        public virtual void ExitMoveToFiringSpot() { StopNavigation(); }

        // Move back to the hidden spot: arrival once the view is blocked, tested near the end of
        // each move-clip cycle, or within 1.0 of the spot.
        public virtual void EnterMoveToHiddenSpot(int index)
        {
            if (!Claim(index))
                return;
            SetState(MoveToHiddenSpotState);
            WalkToHiddenSpot();
        }

        public virtual void UpdateMoveToHiddenSpot()
        {
            FaceTarget();
            float phase = PlayMoveClip();
            if (cover == null || !cover.HasSpots)
            {
                ExitMoveToHiddenSpot();
                EnterCombatReadyAfterAttack();
                return;
            }
            bool blocked = false;
            if (phase > 0.9f)
                LineOfFire(out blocked);
            if (!blocked && SqrTo(cover.hiddenSpot.transform.position) >= 1f)
                return;
            ExitMoveToHiddenSpot();
            if (isAuthority)
            {
                EnterReload();
                Send(GunnerCodes.Reload);
            }
            else
                EnterWaitBehindPillar();
        }

        public virtual void ExitMoveToHiddenSpot() { StopNavigation(); }

        // Hold cover, crouched behind a low wall.
        public virtual void EnterHoldCover()
        {
            SetState(HoldCoverState);
            StampActionTimeJittered();
        }

        public virtual void UpdateHoldCover()
        {
            PlayAnimationLooped(GunnerClips.HoldCover, WrapMode.Loop);
            if (target == null)
            {
                ExitHoldCover();
                EnterStandUp();
                return;
            }
            if (!isAuthority || TimeSinceLastAction() <= attackInterval)
                return;
            ExitHoldCover();
            if (!CoverServes() || SeesTarget(Up(crouchEyeHeight)))
            {
                EnterStandUp();
                Send(GunnerCodes.StandUp);
            }
            else if (SeesTarget(Up(peekEyeHeight)))
            {
                EnterRiseToPeek(cover.index);
                SendWithCover(GunnerCodes.RiseToPeek);
            }
            else
            {
                EnterRiseToStand(cover.index);
                SendWithCover(GunnerCodes.RiseToStand);
            }
        }

        public virtual void ExitHoldCover() { }

        // Crouch, duck and rise: one clip each, then the next state.
        public virtual void EnterCrouch() { SetState(CrouchState); }

        public virtual void UpdateCrouch()
        {
            if (!PlayOnce(GunnerClips.Crouch))
                return;
            ExitCrouch();
            EnterHoldCover();
        }

        public virtual void ExitCrouch() { }

        public virtual void EnterDuckFromStand(int index)
        {
            if (!Claim(index))
                return;
            SetState(DuckFromStandState);
            FaceTarget();
        }

        public virtual void UpdateDuckFromStand()
        {
            FaceTarget();
            if (!PlayOnce(GunnerClips.DuckFromStand))
                return;
            ExitDuckFromStand();
            EnterCrouch();
        }

        public virtual void ExitDuckFromStand() { }

        public virtual void EnterDuckFromPeek() { SetState(DuckFromPeekState); }

        public virtual void UpdateDuckFromPeek()
        {
            if (!PlayOnce(GunnerClips.DuckFromPeek))
                return;
            ExitDuckFromPeek();
            EnterCrouch();
        }

        public virtual void ExitDuckFromPeek() { }

        public virtual void EnterRiseToStand(int index)
        {
            if (!Claim(index))
                return;
            SetState(RiseToStandState);
            FaceTarget();
        }

        public virtual void UpdateRiseToStand()
        {
            FaceTarget();
            if (!PlayOnce(GunnerClips.RiseToStand))
                return;
            ExitRiseToStand();
            EnterStandBurst(cover != null ? cover.index : 0);
        }

        public virtual void ExitRiseToStand() { }

        public virtual void EnterRiseToPeek(int index)
        {
            if (!Claim(index))
                return;
            SetState(RiseToPeekState);
            FaceTarget();
        }

        public virtual void UpdateRiseToPeek()
        {
            FaceTarget();
            if (!PlayOnce(GunnerClips.RiseToPeek))
                return;
            ExitRiseToPeek();
            EnterPeekBurst(cover != null ? cover.index : 0);
        }

        public virtual void ExitRiseToPeek() { }

        void StartBurst(GunnerState burst)
        {
            SetState(burst);
            FaceTarget();
            ++burstCount;
            shotsInBurst = 0;
            kindFlag = false;
        }

        // Stand burst over a low wall.
        public virtual void EnterStandBurst(int index)
        {
            if (!Claim(index))
                return;
            StartBurst(StandBurstState);
        }

        public virtual void UpdateStandBurst()
        {
            PlayAnimationLooped(GunnerClips.StandFire, WrapMode.Loop);
            FaceTarget();
            UpdateFireAnimation(GunnerClips.StandFire);
            if (target == null)
                burstCount = paramC53;
            if (shotsInBurst < paramC39)
                return;
            ExitStandBurst();
            if (burstCount >= paramC53)
            {
                ReleaseCover();
                EnterReload();
            }
            else if (!isAuthority)
                EnterAimOverCover();
            else if (Random.Range(0, 100) < 50)
            {
                EnterReload();
                Send(GunnerCodes.Reload);
            }
            else
            {
                EnterDuckFromStand(cover != null ? cover.index : 0);
                SendWithCover(GunnerCodes.DuckFromStand);
            }
        }

        public virtual void ExitStandBurst() { }

        public virtual void EnterAimOverCover()
        {
            SetState(AimOverCoverState);
            FaceTarget();
            StampActionTimeJittered();
        }

        public virtual void UpdateAimOverCover()
        {
            PlayAnimationLooped(GunnerClips.AimOverCover, WrapMode.Loop);
            FaceTarget();
            if (!isAuthority || TimeSinceLastAction() <= attackInterval)
                return;
            ExitAimOverCover();
            EnterStandBurst(cover != null ? cover.index : 0);
            SendWithCover(GunnerCodes.StandBurst);
        }

        public virtual void ExitAimOverCover() { }

        // Peek burst.
        public virtual void EnterPeekBurst(int index)
        {
            if (!Claim(index))
                return;
            StartBurst(PeekBurstState);
        }

        public virtual void UpdatePeekBurst()
        {
            PlayAnimationLooped(GunnerClips.PeekFire, WrapMode.Loop);
            FaceTarget();
            UpdateFireAnimation(GunnerClips.PeekFire);
            if (target == null)
                burstCount = paramC53;
            if (shotsInBurst < paramC39)
                return;
            ExitPeekBurst();
            if (burstCount < paramC53)
                EnterDuckFromPeek();
            else
            {
                ReleaseCover();
                EnterReload();
            }
        }

        public virtual void ExitPeekBurst() { }

        // Wait behind a pillar.
        public virtual void EnterWaitBehindPillar()
        {
            SetState(WaitBehindPillarState);
            StampActionTimeJittered();
        }

        public virtual void UpdateWaitBehindPillar()
        {
            PlayAnimationLooped(EnemyLiterals.IdleClip, WrapMode.Loop);
            if (target == null)
            {
                ExitWaitBehindPillar();
                EnterCombatReadyAfterAttack();
                return;
            }
            if (!isAuthority || TimeSinceLastAction() <= attackInterval)
                return;
            ExitWaitBehindPillar();
            if (CoverServes())
            {
                EnterMoveToFiringSpot(cover.index);
                SendWithCover(GunnerCodes.MoveToFiringSpot);
            }
            else
                EnterCombatReadyAfterAttack();
        }

        public virtual void ExitWaitBehindPillar() { }

        // Step out of the pillar, burst, step back.
        public virtual void EnterStepOut(int index)
        {
            if (!Claim(index))
                return;
            SetState(StepOutState);
            FaceTarget();
        }

        public virtual void UpdateStepOut()
        {
            FaceTarget();
            if (!PlayOnce(PillarClip(GunnerClips.StepOut, GunnerClips.StepOutMirrored)))
                return;
            ExitStepOut();
            EnterPillarBurst();
        }

        public virtual void ExitStepOut() { }

        public virtual void EnterPillarBurst()
        {
            StartBurst(PillarBurstState);
        }

        // A target that moves behind the firing line drops the gunner to combat-ready at the next
        // sight check, without this state's exit.
        public virtual void UpdatePillarBurst()
        {
            string clip = PillarClip(GunnerClips.PillarFire, GunnerClips.PillarFireMirrored);
            PlayAnimationLooped(clip, WrapMode.Loop);
            FaceTarget();
            UpdateFireAnimation(clip);
            if (target == null)
                burstCount = paramC53;
            if (shotsInBurst < paramC39)
            {
                if (sightCheckTimer.IsReady())
                {
                    sightCheckTimer.Restart();
                    if (cover == null || cover.firingSpot == null || !cover.Faces(targetPoint))
                        EnterCombatReady();
                }
                return;
            }
            ExitPillarBurst();
            EnterStepBack();
        }

        public virtual void ExitPillarBurst() { StampCoverAction(); }

        public virtual void EnterStepBack() { SetState(StepBackState); }

        public virtual void UpdateStepBack()
        {
            FaceTarget();
            if (!PlayOnce(PillarClip(GunnerClips.StepBack, GunnerClips.StepBackMirrored)))
                return;
            ExitStepBack();
            if (burstCount < paramC53 && cover != null)
            {
                if (isAuthority)
                {
                    EnterMoveToHiddenSpot(cover.index);
                    SendWithCover(GunnerCodes.MoveToHiddenSpot);
                }
                else
                    EnterWaitBehindPillar();
            }
            else
            {
                ReleaseCover();
                EnterReload();
            }
        }

        public virtual void ExitStepBack() { }

        // Fire from the open, then reload.
        public virtual void EnterFireFromOpen()
        {
            SetState(FireFromOpenState);
            shotsInBurst = 0;
            kindFlag = false;
        }

        public virtual void UpdateFireFromOpen()
        {
            PlayAnimationLooped(GunnerClips.StandFire, WrapMode.Loop);
            FaceTarget();
            UpdateFireAnimation(GunnerClips.StandFire);
            if (shotsInBurst < paramC39)
                return;
            ExitFireFromOpen();
            EnterReload();
        }

        public virtual void ExitFireFromOpen() { }

        public virtual void EnterReload() { SetState(ReloadState); }

        public virtual void UpdateReload()
        {
            if (cover == null)
                FaceTarget();
            if (!PlayOnce(GunnerClips.Reload))
                return;
            ExitReload();
            if (cover != null && cover.kind == 0)
                EnterWaitBehindPillar();
            else if (cover != null)
                EnterAimOverCover();
            else
                EnterCombatReadyAfterAttack();
        }

        public virtual void ExitReload() { }

        public virtual void EnterStandUp() { SetState(StandUpState); }

        public virtual void UpdateStandUp()
        {
            if (!PlayOnce(GunnerClips.RiseToStand))
                return;
            ExitStandUp();
            EnterCombatReadyAfterAttack();
        }

        public virtual void ExitStandUp() { }
    }

    // The gunner's message-106 action codes.
    public static class GunnerCodes
    {
        public const int Chase = 4;
        public const int Patrol = 5;
        public const int RunToCover = 7;
        public const int Advance = 8;
        public const int FireFromOpen = 9;
        public const int Reposition = 10;
        public const int Reload = 11;
        public const int DuckFromStand = 12;
        public const int StandUp = 13;
        public const int MoveToFiringSpot = 14;
        public const int MoveToHiddenSpot = 15;
        public const int StandBurst = 16;
        public const int RiseToStand = 17;
        public const int StepOut = 18;
        public const int PeekBurst = 19;
        public const int RiseToPeek = 20;
    }

    // The gunners' clip, child, sound and object names.
    public static class GunnerClips
    {
        public const string WalkForward = EnemyLiterals.WalkClip;
        public const string WalkBack = "walk_back";
        public const string StepLeft = "step_left";
        public const string StepRight = "step_right";
        public const string GunnerIdle = "aim";
        public const string HoldCover = "cover_hold";
        public const string Crouch = "cover_crouch";
        public const string DuckFromStand = "cover_duck";
        public const string StepBack = "pillar_back";
        public const string StepBackMirrored = "pillar_back_m";
        public const string StepOut = "pillar_out";
        public const string StepOutMirrored = "pillar_out_m";
        public const string PillarFire = "pillar_fire";
        public const string PillarFireMirrored = "pillar_fire_m";
        public const string StandFire = "fire_stand";
        public const string AimOverCover = "cover_aim";
        public const string RiseToStand = "cover_rise";
        public const string RiseToPeek = "cover_rise_peek";
        public const string PeekFire = "cover_peek_fire";
        public const string DuckFromPeek = "cover_peek_duck";
        public const string Reload = "reload";

        public static readonly string[] FireClips = { StandFire, PeekFire, PillarFire, PillarFireMirrored };

        public const string WeaponBone = BonePaths.weaponMount;
        public const string MuzzleChild = BonePaths.muzzle;
        public const string WeaponEffectChild = BonePaths.weaponMount + "/" + WeaponObjectName + "/Flash";
        public const string WeaponObjectName = "EnemyWeapon";

        public const string AlertSound = "gunner_alert";
        public const string DeathSound = "gunner_death";
    }
}
