using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The gun-carrying soldiers' base (the four trooper kinds derive from it): a weapon model on a
    // bone, hit-scan shots in bursts with a spread that grows with the distance to the player and a
    // pooled tracer each, a cover search when hit, range-band decisions, a patrol along its group's
    // posts and the cover and firing states of GunnerEnemy.States.cs. Decisions run on the
    // authority; the others take the same states from the action messages.
    public partial class GunnerEnemy : Enemy
    {
        const int kSightMask = EnemyHitScan.kSightMask;
        // Covers more than this far above or below are not searched.
        const float kCoverHeightBand = 1f;

        // Kinds whose model lacks the muzzle: logged once each.
        static readonly HashSet<System.Type> s_NoMuzzle = new HashSet<System.Type>();

        public CooldownTimer sightCheckTimer = new CooldownTimer();
        public CooldownTimer probeTimer = new CooldownTimer();
        public CoverPoint cover;
        public Transform muzzle;
        public string weaponModelPath = "";
        public float moveStartTime;
        public float lastCoverActionTime;
        public int shotsInBurst;
        public int burstCount;
        public Vector3 movePoint;
        public bool underFire;
        public float crouchEyeHeight = 1f;
        public float peekEyeHeight = 1.25f;
        public float standEyeHeight = 1.75f;
        public Vector3 altGunOffset;
        public Vector3 gunOffset;
        public float animSpeedScale = 1f;
        public bool pressForward;
        public GameObject weaponObject;

        public GunnerEnemy()
        {
            sightCheckTimer.Start(0.2f, false);
            probeTimer.Start(10f, false);
        }

        public float TimeSinceMoveStart() { return Time.time - moveStartTime; }
        public void StampMoveStart() { moveStartTime = Time.time; }
        public float TimeSinceCoverAction() { return Time.time - lastCoverActionTime; }
        public void StampCoverAction() { lastCoverActionTime = Time.time; }

        public override bool TakesPost() { return true; }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            crouchEyeHeight = 1f;
            peekEyeHeight = 1.25f;
            standEyeHeight = 1.75f;
            moveStartTime = lastCoverActionTime = Time.time;
            sightCheckTimer.Start(0.2f, false);
            probeTimer.Start(10f, false);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (transform == null)
                return;
            float speed = FireClipSpeed();
            foreach (string clip in GunnerClips.FireClips)
            {
                AnimationState s = animation != null ? animation[clip] : null;
                if (s != null)
                    s.speed = speed;
            }
            AttachWeapon();
            muzzle = transform.Find(GunnerClips.MuzzleChild);
            if (muzzle == null && s_NoMuzzle.Add(GetType()))
                Debug.LogWarning("enemy: " + GetType().Name + " has no muzzle child: shots leave from its eye height");
            underFire = false;
            pressForward = spawnMode != 0;
        }

        // The fire clips' speed; a table row without its divisor plays them at their own speed.
        public float FireClipSpeed()
        {
            return paramC37 != 0f ? MemberIndexFactor * animSpeedScale / 30f / paramC37 : 1f;
        }

        // A weapon model that does not load leaves the gunner firing without it.
        void AttachWeapon()
        {
            Transform bone = transform.Find(GunnerClips.WeaponBone);
            var prefab = string.IsNullOrEmpty(weaponModelPath) ? null : Resources.Load(weaponModelPath) as GameObject;
            if (prefab == null)
            {
                if (!string.IsNullOrEmpty(weaponModelPath))
                    Debug.LogWarning("enemy: weapon model " + weaponModelPath + " of " + unitName + " did not load");
                return;
            }
            weaponObject = (GameObject)Object.Instantiate(prefab);
            weaponObject.name = GunnerClips.WeaponObjectName;
            weaponObject.transform.parent = bone != null ? bone : transform;
            weaponObject.transform.localPosition = Vector3.zero;
            weaponObject.transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
        }

        // Where shots and tracers start: the muzzle, or without one the model root raised by the eye height.
        public Vector3 MuzzlePosition
        {
            get
            {
                if (muzzle != null)
                    return muzzle.position;
                return transform != null ? transform.position + new Vector3(0f, eyeHeight, 0f) : Vector3.zero;
            }
        }

        public override void ApplyFadeMaterials()
        {
            base.ApplyFadeMaterials();
            Transform effect = transform != null ? transform.Find(GunnerClips.WeaponEffectChild) : null;
            if (effect != null)
                effect.gameObject.SetActive(false);
        }

        public override bool HasReachedHome()
        {
            return SqrTo(moveTarget) < 1f || TimeSinceReturnStart() > returnTimeout;
        }

        // The current post; a gunner handed no post goes home to its group, as every enemy does.
        public override Vector3 GetHomePoint()
        {
            var post = spawnRecord as GameObject;
            return post != null ? post.transform.position : base.GetHomePoint();
        }

        public override void EnterCombatReady()
        {
            base.EnterCombatReady();
            ReleaseCover();
        }

        public override void EnterCombatReadyAfterAttack()
        {
            base.EnterCombatReadyAfterAttack();
            ReleaseCover();
        }

        public override void Die()
        {
            if (!IsInPlay())
                return;
            base.Die();
            if (cover != null)
                cover.occupied = false;
        }

        public override void PlayDeathSound()
        {
            PlaySound4(GunnerClips.DeathSound);
        }

        public override void OnEnterAlerted()
        {
            PlaySound4(GunnerClips.AlertSound);
        }

        public override void OnChaseHook()
        {
            if (SqrFlatDistanceToTarget() >= Sqr(paramC32))
                return;
            ExitChase();
            EnterAdvance();
            Send(GunnerCodes.Advance);
        }

        // A hit while waiting or firing in the open marks the gunner as under fire: its next
        // decision may reposition. Online the hits come back from the server, whichever client
        // dealt them.
        protected override void OnHitTaken()
        {
            if (state == CombatReadyState || state == FireFromOpenState || state == HurtState)
                underFire = true;
        }

        static float Sqr(int v) { return (float)(v * v); }

        protected float SqrTo(Vector3 p)
        {
            return transform == null ? kFar * kFar : (p - transform.position).sqrMagnitude;
        }

        // Sight rays: from `from` towards the target point, as long as that vector; they see the
        // target when the first thing hit is the player or a unit.
        public bool SeesTarget(Vector3 from)
        {
            probeRay = new Ray(from, targetPoint - from);
            if (!Physics.Raycast(probeRay, out lastRayHit, (targetPoint - from).magnitude, kSightMask))
                return false;
            return IsSeenLayer(lastRayHit.collider);
        }

        static bool IsSeenLayer(Collider c)
        {
            if (c == null)
                return false;
            int layer = c.gameObject.layer;
            return layer == LayerNumbers.playerBodyLayer || layer == LayerNumbers.unitLayer;
        }

        Vector3 Up(float height)
        {
            return transform.position + new Vector3(0f, height, 0f);
        }

        // The decisions and shots go to the other clients only online.
        bool MaySend
        {
            get { return isAuthority && GameApp.Instance.netSession.IsOnline() && GameApp.Instance.netClient != null; }
        }

        protected void Send(int code)
        {
            if (MaySend)
                GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position));
        }

        protected void SendWithCover(int code)
        {
            if (MaySend)
                GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, CoverByte));
        }

        protected void SendPoint(int code, Vector3 point, byte flag, short value)
        {
            if (MaySend)
                GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, value, transform.position, point, flag));
        }

        byte CoverByte { get { return cover != null ? (byte)cover.index : (byte)0; } }

        short SpeedValue { get { return (short)(SpeedModifier * 100f); } }

        // A walk's repeat, each time the sync interval has passed.
        void SendRepeat(int code, Vector3 point, byte flag)
        {
            if (!isAuthority || TimeSinceLastSync() <= syncInterval)
                return;
            StampSync();
            SendPoint(code, point, flag, SpeedValue);
        }

        // Walks.
        void Go(Vector3 destination, float speed, bool manual)
        {
            if (navAgent == null)
                return;
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = speed;
            SetManualRotation(manual);
        }

        public virtual void RunToCoverSpot()
        {
            if (cover != null)
                Go(CoverGoal, runSpeed, false);
        }

        public virtual void WalkToHiddenSpot()
        {
            if (cover != null && cover.hiddenSpot != null)
                Go(cover.hiddenSpot.transform.position, 1f, true);
        }

        public virtual void WalkToFiringSpot()
        {
            if (cover != null && cover.firingSpot != null)
                Go(cover.firingSpot.transform.position, 1f, true);
        }

        public virtual void WalkToMovePoint() { Go(movePoint, specialSpeed, true); }
        public virtual void WalkToTarget() { Go(targetPoint, specialSpeed, true); }

        Vector3 CoverGoal
        {
            get { return cover.kind == 0 ? cover.hiddenSpot.transform.position : cover.spot; }
        }

        // The clip for walking in a direction relative to the gunner's facing. A zero velocity gives
        // an angle of 90 and no cross product: the second side step.
        public string ChooseMoveClip(Vector3 velocity)
        {
            return WalkClipFor(velocity, GunnerClips.WalkForward, GunnerClips.WalkBack, GunnerClips.StepLeft, GunnerClips.StepRight);
        }

        public string GetMoveClip()
        {
            return navAgent != null ? ChooseMoveClip(navAgent.velocity) : GunnerClips.WalkForward;
        }

        // Covers: the index is the object's position in the cover-tag search. An index beyond the
        // scene's list (a message about a cover this client does not have) is ignored, logged.
        public bool ClaimCover(int index)
        {
            ReleaseCover();
            GameObject[] all = GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Cover);
            CoverPoint c = index >= 0 && index < all.Length ? all[index].GetComponent<CoverPoint>() : null;
            if (c == null)
            {
                Debug.LogWarning("enemy: " + unitName + " was sent cover " + index + " of " + all.Length + ": ignored");
                return false;
            }
            cover = c;
            c.occupied = true;
            c.index = index;
            return true;
        }

        // The claim of an enter operation: a cover this client cannot find leaves the gunner
        // combat-ready instead of in a cover state without a cover.
        protected bool Claim(int index)
        {
            if (ClaimCover(index))
                return true;
            EnterCombatReadyAfterAttack();
            return false;
        }

        public bool ClaimCover(int index, Vector3 spot)
        {
            if (!ClaimCover(index))
                return false;
            if (cover.kind == 1)
                cover.spot = spot;
            return true;
        }

        public void ReleaseCover()
        {
            if (cover == null)
                return;
            cover.occupied = false;
            cover = null;
            StampCoverAction();
        }

        // Usable for firing: the target within the firing range and in front of the firing axis.
        bool CoverServes()
        {
            if (cover == null || cover.firingSpot == null)
                return false;
            Vector3 v = targetPoint - cover.firingSpot.transform.position;
            return v.sqrMagnitude < Sqr(paramC32) && cover.Faces(targetPoint);
        }

        // The cover search, when hit: the nearest free cover within the search radius and 1.0 in
        // height from which the target can be hit and behind which it cannot see the gunner.
        public override bool TryCustomBehaviour()
        {
            if (!isAuthority || cover != null || TimeSinceCoverAction() <= paramC50 || transform == null)
                return false;
            GameObject[] all = GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Cover);
            float best = Sqr(paramC49);
            int chosen = -1;
            Vector3 chosenSpot = Vector3.zero;
            Vector3 here = transform.position;
            for (int i = 0; i < all.Length; ++i)
            {
                Vector3 p = all[i].transform.position;
                float d = (p - here).sqrMagnitude;
                if (Mathf.Abs(p.y - here.y) >= kCoverHeightBand || d >= best)
                    continue;
                var c = all[i].GetComponent<CoverPoint>();
                if (c == null || c.occupied || !c.HasSpots)
                    continue;
                Vector3 firing = c.firingSpot.transform.position, hidden = c.hiddenSpot.transform.position;
                Vector3 from = firing, behind = hidden;
                float lowHeight = standEyeHeight;
                if (c.kind == 1)
                {
                    float t = Random.Range(0f, 1f);
                    c.spot = hidden * t + firing * (1f - t);
                    from = behind = c.spot;
                    lowHeight = crouchEyeHeight;
                }
                Vector3 v = targetPoint - from;
                Vector3 flat = new Vector3(v.x, 0f, v.z);
                if (v.sqrMagnitude >= Sqr(paramC32) || Vector3.Angle(c.firingSpot.transform.forward, flat) >= 90f)
                    continue;
                if (!SeesTarget(from + new Vector3(0f, standEyeHeight, 0f)) || SeesTarget(behind + new Vector3(0f, lowHeight, 0f)))
                    continue;
                chosen = i;
                chosenSpot = c.kind == 1 ? c.spot : Vector3.zero;
                best = d;
            }
            if (chosen < 0)
                return false;
            ExitState();
            EnterRunToCover(chosen, chosenSpot);
            if (cover != null)
                SendPoint(GunnerCodes.RunToCover, cover.spot, CoverByte, 0);
            return true;
        }

        // The combat decision by range bands.
        public override void DecideAttack()
        {
            if (TimeSinceLastAction() <= attackInterval)
                return;
            float s = SqrFlatDistanceToTarget();
            if (s > Sqr(paramC33))
            {
                ExitCombatReady();
                EnterChase();
                Send(GunnerCodes.Chase);
                return;
            }
            if (s > Sqr(paramC31))
            {
                Advance();
                return;
            }
            if (probeTimer.IsReady())
            {
                probeTimer.Restart();
                if (!HasClearShot())
                {
                    Advance();
                    return;
                }
            }
            else if (pressForward && !(underFire && TimeSinceLastAction() <= 2f * attackInterval))
            {
                Advance();
                return;
            }
            if (underFire && TimeSinceLastAction() <= 2f * attackInterval)
            {
                TryReposition();
                return;
            }
            ExitCombatReady();
            EnterFireFromOpen();
            Send(GunnerCodes.FireFromOpen);
        }

        void Advance()
        {
            ExitCombatReady();
            EnterAdvance();
            Send(GunnerCodes.Advance);
        }

        // A point a quarter to three quarters of the near band away, kept only when it lies between
        // half the band and the band from the target and the agent can reach it; otherwise the
        // decision runs again next frame.
        public bool TryReposition()
        {
            Vector3 dir = new Vector3(Random.Range(-1f, 1f), 0f, Random.Range(-1f, 1f)).normalized;
            float distance = Random.Range(0.25f * paramC31, 0.75f * paramC31);
            Vector3 point = transform.position + dir * distance + new Vector3(0f, 0.2f, 0f);
            float toTarget = (point - targetPoint).sqrMagnitude;
            float band = Sqr(paramC31);
            if (!(toTarget > band / 4f && toTarget < band) || !CanNavigateTo(point))
                return false;
            ExitCombatReady();
            EnterReposition(point);
            SendPoint(GunnerCodes.Reposition, point, 0, 0);
            return true;
        }

        public override void UpdateHurt()
        {
            PlayHeld(EnemyLiterals.HurtClip);
            if (!HasPlayed(EnemyLiterals.HurtClip))
                return;
            if (!isAuthority)
            {
                ExitHurt();
                EnterCombatReady();
                return;
            }
            if (cover == null)
            {
                if (TryCustomBehaviour())
                    return;
                ExitHurt();
                EnterCombatReady();
                return;
            }
            ExitHurt();
            if (!cover.Faces(targetPoint))
            {
                EnterCombatReady();
                return;
            }
            FireFromCover(cover.index);
        }

        // At a cover that serves: a pillar walks to its firing spot, a low wall peeks when the target
        // shows at peek height, else stands.
        void FireFromCover(int index)
        {
            if (cover.kind == 0)
            {
                EnterMoveToFiringSpot(index);
                SendWithCover(GunnerCodes.MoveToFiringSpot);
            }
            else if (SeesTarget(Up(peekEyeHeight)))
            {
                EnterPeekBurst(index);
                SendWithCover(GunnerCodes.PeekBurst);
            }
            else
            {
                EnterStandBurst(index);
                SendWithCover(GunnerCodes.StandBurst);
            }
        }

        // The patrol along the chain of posts.
        public override void UpdateIdle()
        {
            PlayAnimationLooped(GunnerClips.GunnerIdle, WrapMode.Loop);
            if (AlertCheck() || !isAuthority || TimeSinceLastAction() <= idleTime)
                return;
            if (WalkToNextPost())
                SendPoint(GunnerCodes.Patrol, moveTarget, 0, 0);
        }

        // Shots. One shot leaves in the first frame of each loop of the fire clip; shotsInBurst
        // counts finished loops. A clip the model lacks counts as a loop each second frame.
        public virtual void UpdateFireAnimation(string clip)
        {
            if (!kindFlag)
            {
                FireShot();
                kindFlag = true;
                return;
            }
            if (ClipPassEnded(clip))
            {
                ++shotsInBurst;
                kindFlag = false;
            }
        }

        public void FireShot()
        {
            OnFire();
            bool hit, playerHit;
            Vector3 direction = EnemyHitScan.Shoot(this, MuzzlePosition.y, paramC35, out hit, out playerHit);
            OnShotFired(direction);
            OnShotResult(hit, playerHit, direction);
        }

        public virtual void OnShotFired(Vector3 direction) { }

        // The tracer, skipped for a hit on something other than the player closer than 5 to the muzzle.
        public virtual void OnShotResult(bool hit, bool playerHit, Vector3 direction)
        {
            EnemyHitScan.ShowTracer(MuzzlePosition, hit, playerHit, lastRayHit.point, direction);
        }

        public virtual void OnFire() { }
        public virtual void ExtraHookA() { }
        public virtual void ExtraHookB() { }

        // The other clients take the authority's moves and cover routines; the flag byte names the
        // cover, which an enter operation refuses (logged, combat-ready) when this client lacks it.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case GunnerCodes.RunToCover: EnterRunToCover(extra, vector); break;
                case GunnerCodes.Advance: EnterAdvance(); break;
                case GunnerCodes.FireFromOpen: EnterFireFromOpen(); break;
                case GunnerCodes.Reposition: EnterReposition(vector); break;
                case GunnerCodes.Reload: EnterReload(); break;
                case GunnerCodes.DuckFromStand: EnterDuckFromStand(extra); break;
                case GunnerCodes.StandUp: EnterStandUp(); break;
                case GunnerCodes.MoveToFiringSpot: EnterMoveToFiringSpot(extra); break;
                case GunnerCodes.MoveToHiddenSpot: EnterMoveToHiddenSpot(extra); break;
                case GunnerCodes.StandBurst: EnterStandBurst(extra); break;
                case GunnerCodes.RiseToStand: EnterRiseToStand(extra); break;
                case GunnerCodes.StepOut: EnterStepOut(extra); break;
                case GunnerCodes.PeekBurst: EnterPeekBurst(extra); break;
                case GunnerCodes.RiseToPeek: EnterRiseToPeek(extra); break;
                default: base.ApplyRemoteAction(code, extra, vector); break;
            }
        }
    }
}
