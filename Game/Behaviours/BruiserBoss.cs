using TarneEngine;

namespace TarneGame
{
    // Kind 28: a huge close-quarters boss. Revealed, it walks in and then waits for the level to
    // start its fight; it picks its attacks by the players' mean distance: near ones get a two-strike
    // combination or a heavy strike, those at middle range a chase, a rocket salvo or a charge run,
    // distant ones a salvo or a leap onto the target. It shoves whoever crowds it and may taunt
    // after an attack. In its second phase it strikes heavily and taunts less and gives up chases
    // and runs sooner.
    public class BruiserBoss : BossEnemy
    {
        public const int kChaseCode = 4;
        public const int kHeavyStrikeCode = 63;
        public const int kDoubleStrikeCode = 64;
        public const int kChargeCode = 65;
        public const int kSalvoCode = 66;
        public const int kLeapCode = 67;
        public const int kTauntCode = 68;
        const float kStrikeKnockback = 20f;
        const float kShoveKnockback = 5f;
        // Squared: 4, 6 and 5 units.
        const float kShoveReach = 16f;
        const float kChargeReach = 36f;
        const float kArrivalReach = 25f;
        const float kLandingReach = 25f;
        const float kEntranceSpeed = 10f;
        const float kGroundLift = 0.02f;

        public static readonly EnemyKindState<BruiserBoss> EntranceState = new EnemyKindState<BruiserBoss>(e => e.UpdateEntrance());
        public static readonly EnemyKindState<BruiserBoss> DoubleStrikeState = new EnemyKindState<BruiserBoss>(e => e.UpdateDoubleStrike());
        public static readonly EnemyKindState<BruiserBoss> HeavyStrikeState = new EnemyKindState<BruiserBoss>(e => e.UpdateHeavyStrike());
        public static readonly EnemyKindState<BruiserBoss> ChargePrepareState = new EnemyKindState<BruiserBoss>(e => e.UpdateChargePrepare());
        public static readonly EnemyKindState<BruiserBoss> ChargeState = new EnemyKindState<BruiserBoss>(e => e.UpdateCharge());
        public static readonly EnemyKindState<BruiserBoss> ChargeRecoverState = new EnemyKindState<BruiserBoss>(e => e.UpdateChargeRecover());
        public static readonly EnemyKindState<BruiserBoss> SalvoPrepareState = new EnemyKindState<BruiserBoss>(e => e.UpdateSalvoPrepare());
        public static readonly EnemyKindState<BruiserBoss> SalvoState = new EnemyKindState<BruiserBoss>(e => e.UpdateSalvo());
        public static readonly EnemyKindState<BruiserBoss> SalvoFinishState = new EnemyKindState<BruiserBoss>(e => e.UpdateSalvoFinish());
        public static readonly EnemyKindState<BruiserBoss> LeapTakeoffState = new EnemyKindState<BruiserBoss>(e => e.UpdateLeapTakeoff());
        public static readonly EnemyKindState<BruiserBoss> LeapFlightState = new EnemyKindState<BruiserBoss>(e => e.UpdateLeapFlight());
        public static readonly EnemyKindState<BruiserBoss> LeapLandingState = new EnemyKindState<BruiserBoss>(e => e.UpdateLeapLanding());
        public static readonly EnemyKindState<BruiserBoss> TauntState = new EnemyKindState<BruiserBoss>(e => e.UpdateTaunt());

        // Percent chances by phase.
        public int[] heavyStrikeChance = new int[2];
        public int[] chaseChance = new int[2];
        public int[] middleSalvoChance = new int[2];
        public int[] farSalvoChance = new int[2];
        public int[] tauntChance = new int[2];
        // Null when its prefab does not load.
        public GameObject effectA;
        public GameObject effectB;
        public ObjectPool trailPool;
        // Their bounds are the strikes' reach; null when the model lacks the child.
        public Collider strikeColliderA;
        public Collider strikeColliderB;
        // Another player this close to the target point makes it strike twice.
        public float crowdDistance = 12f;
        public Vector3 chargeDestination;
        public Vector3 trailOffset;
        // Right, up, forward of the boss.
        public Vector3 launchOffset;
        public int salvoCount;
        public float flightStart;
        public float flightTime = 0.36f;
        public bool trailSpawned;
        public bool takeoffDone, flightMoved, landingDustDone;
        public bool entranceFirstDone;
        // The entrance's second effect, or the landing's blast.
        public bool secondEffectDone;
        public bool hasRisen;
        public AnimationKey swingMarkerA = new AnimationKey(0.7f), swingMarkerB = new AnimationKey(1.666f);
        public AnimationKey heavySwingMarker = new AnimationKey(0.7f);
        public AnimationKey[] stepMarkers = {
            new AnimationKey(0.1875f), new AnimationKey(0.375f), new AnimationKey(0.5625f), new AnimationKey(0.75f),
        };
        public AnimationKey salvoMarker = new AnimationKey(1.7f);

        public BruiserBoss()
        {
            SetChances();
        }

        void SetChances()
        {
            heavyStrikeChance = new[] { 70, 50 };
            chaseChance = new[] { 25, 25 };
            middleSalvoChance = new[] { 70, 70 };
            farSalvoChance = new[] { 30, 30 };
            tauntChance = new[] { 20, 10 };
        }

        public int HeavyStrikeChance { get { return heavyStrikeChance[phase]; } }
        public int ChaseChance { get { return chaseChance[phase]; } }
        public int MiddleSalvoChance { get { return middleSalvoChance[phase]; } }
        public int FarSalvoChance { get { return farSalvoChance[phase]; } }
        public int TauntChance { get { return tauntChance[phase]; } }
        public float PhaseTimeLimit { get { return phaseValues[phase]; } }

        public bool IsLeaping()
        {
            return state == LeapTakeoffState || state == LeapFlightState || state == LeapLandingState;
        }

        public override bool IsInBonusState() { return state == LeapLandingState; }
        public override void OnEnterHurt() { PlaySound4(BruiserLiterals.HurtReactionSound); }
        public override void PlayDeathSound() { PlaySound4(BruiserLiterals.HurtSound); }
        public override Vector3 GetEffectScale() { return new Vector3(2f, 2f, 2f); }
        public override string GetSkinChildName() { return EnemyLiterals.SkinChild; }
        public override string GetRunClip() { return BruiserLiterals.WalkClip; }
        public override string GetWalkClip() { return BruiserLiterals.WalkClip; }

        // Only the state: no time stamp, no new target.
        public override void EnterCombatReady()
        {
            SetState(CombatReadyState);
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            attachmentPath = "";
            trailOffset = new Vector3(-1f, 0.05f, 4f);
            launchOffset = new Vector3(0f, 5f, 0f);
            armourClass = 1;
            kindTimer2.Start(2f, false);
        }

        public override void ApplyConfig()
        {
            base.ApplyConfig();
            crowdDistance = 12f;
            flightTime = 0.36f;
            phaseValues = new[] { 5f, 4f };
            SetChances();
        }

        // A boss that fights at once (from a wave) has no entrance to end in its agent.
        public override void Spawn()
        {
            hasRisen = spawnMode != 0;
            base.Spawn();
            if (transform != null)
                AssembleBody();
        }

        public void AssembleBody()
        {
            Transform a = transform.Find(BruiserLiterals.StrikeChildA);
            Transform b = transform.Find(BruiserLiterals.StrikeChildB);
            strikeColliderA = a != null ? a.gameObject.collider : null;
            strikeColliderB = b != null ? b.gameObject.collider : null;
            if (strikeColliderA == null || strikeColliderB == null)
                Debug.LogWarning("enemy: " + unitName + " lacks a strike collider: that strike reaches nobody");
            effectA = AttachHidden(BruiserLiterals.EffectA);
            effectB = AttachHidden(BruiserLiterals.EffectB);
            trailPool = new ObjectPool();
            trailPool.Create(BruiserLiterals.TrailPoolName, Resources.Load(BruiserLiterals.Trail), 6, 1f);
        }

        GameObject AttachHidden(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
                return null;
            var go = (GameObject)Object.Instantiate(prefab, Vector3.zero, Quaternion.identity);
            go.transform.parent = transform;
            go.transform.localPosition = Vector3.zero;
            go.transform.localRotation = Quaternion.identity;
            go.SetActive(false);
            return go;
        }

        public override void FindAttachPoints()
        {
            effectAnchor = transform.Find(EnemyLiterals.EffectAnchorPath);
            secondAnchor = transform.Find(BonePaths.head);
            attachObjects = new[] {
                effectAnchor != null ? effectAnchor.gameObject : null, secondAnchor != null ? secondAnchor.gameObject : null,
            };
        }

        // Made at the end of the entrance, never before.
        public override void CreateNavAgent()
        {
            if (!hasRisen || navAgent != null || gameObject == null)
                return;
            // 5 and 12 in the world: the agent scales its size with the model's.
            float scale = Mathf.Max(transform.localScale.x, 0.01f);
            AddNavAgent(5f / scale, 12f / scale);
        }

        public override void Despawn()
        {
            base.Despawn();
            if (trailPool != null)
            {
                trailPool.DestroyRoot();
                trailPool = null;
            }
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(BruiserLiterals.CleanupTag))
                Object.Destroy(go);
        }

        public override void UpdateFrame(float dt)
        {
            base.UpdateFrame(dt);
            ShoveNearbyUnits();
            if (isActive && trailPool != null)
                trailPool.RecycleExpired();
        }

        public override void ExitState()
        {
            base.ExitState();
            if (state == DoubleStrikeState)
                ExitDoubleStrike();
            else if (state == HeavyStrikeState)
                ExitHeavyStrike();
            else if (state == ChargeState)
                ExitCharge();
        }

        public override void Reveal()
        {
            base.Reveal();
            Show(effectA, false);
            Show(effectB, false);
            ExitDormant();
            EnterEntrance();
        }

        static void Show(GameObject go, bool on)
        {
            if (go != null)
                go.SetActive(on);
        }

        // Clip helpers: a clip the model lacks counts as played through.
        AnimationState Clip(string name)
        {
            return IsClipMissing(name) ? null : animation[name];
        }

        float Progress(string name)
        {
            AnimationState s = Clip(name);
            return s == null || s.length <= 0f ? 1.01f : s.time / s.length;
        }

        float ClipTime(string name)
        {
            AnimationState s = Clip(name);
            return s != null ? s.time : 0f;
        }

        void PlayOnce(string clip) { PlayHeld(clip); }

        // A state entered anew plays its clip from the start, even straight after the same one.
        void Restart(string clip) { StopClip(clip); }
        void PlayLooped(string clip) { PlayAnimationLooped(clip, WrapMode.Loop); }

        // A yaw about the vertical drawn from 0 to 360 degrees.
        static Quaternion RandomYaw()
        {
            return Quaternion.Euler(0f, Random.Range(0f, 360f), 0f);
        }

        static void SpawnEffect(string path, Vector3 at, Quaternion rotation)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, rotation);
        }

        Vector3 Lifted { get { return transform.position + Vector3.up * kGroundLift; } }

        // The entrance: a walk forward, dust at a third, the blast at two thirds, then the agent.
        public void EnterEntrance()
        {
            SetState(EntranceState);
            Restart(BruiserLiterals.EntranceClip);
            entranceFirstDone = secondEffectDone = false;
        }

        public void UpdateEntrance()
        {
            if (hasRisen)
            {
                PlayLooped(EnemyLiterals.IdleClip);
                return;
            }
            PlayOnce(BruiserLiterals.EntranceClip);
            transform.Translate(transform.forward * kEntranceSpeed * Time.deltaTime, Space.World);
            float p = Progress(BruiserLiterals.EntranceClip);
            if (!entranceFirstDone && p > 0.33f)
            {
                entranceFirstDone = true;
                PlaySound4(BruiserLiterals.DustSound);
                SpawnEffect(BruiserLiterals.EntranceEffect, transform.position, transform.rotation);
            }
            if (!secondEffectDone && p > 0.66f)
            {
                secondEffectDone = true;
                PlaySound4(BruiserLiterals.BlastSound);
                SpawnEffect(BruiserLiterals.BlastEffect, transform.position, RandomYaw());
            }
            if (p > 1f)
            {
                hasRisen = true;
                CreateNavAgent();
            }
        }

        // The decision, by the players' mean distance.
        public override void DecideAttack()
        {
            if (target == null)
            {
                SelectTarget(true);
                if (target == null)
                    return;
            }
            if (TimeSinceLastAction() <= attackInterval)
                return;
            float g = MeanUnitDistance();
            int r = Random.Range(0, 100);
            GameUnit chosen;
            int code;
            if (g < attackRange)
            {
                chosen = PickNearestTarget();
                SetTarget(chosen);
                code = StartStrike(r);
            }
            else if (g < paramC25)
            {
                chosen = PickRandomTarget();
                if (r < ChaseChance)
                {
                    EnterChase();
                    code = kChaseCode;
                }
                else
                    code = r < MiddleSalvoChance && HasClearShot() ? StartSalvo() : StartCharge();
            }
            else
            {
                chosen = PickFarthestTarget();
                code = r < FarSalvoChance && HasClearShot() ? StartSalvo() : StartLeap();
            }
            SetTarget(chosen);
            if (GameApp.Instance.netSession.IsOnline() && target != null)
                SendTargetReport();
            Announce(code);
        }

        // Another player near the target point always gets the two strikes.
        int StartStrike(int r)
        {
            if (NearestOtherPlayerDistance() >= crowdDistance && r < HeavyStrikeChance)
            {
                EnterHeavyStrike();
                return kHeavyStrikeCode;
            }
            EnterDoubleStrike();
            return kDoubleStrikeCode;
        }

        int StartSalvo() { EnterSalvoPrepare(); return kSalvoCode; }
        int StartCharge() { EnterChargePrepare(); return kChargeCode; }
        int StartLeap() { EnterLeapTakeoff(); return kLeapCode; }

        // The chase: marked, so that it gives up after its phase's limit.
        public override void EnterChase()
        {
            base.EnterChase();
            StampActionStart();
            for (int i = 0; i < stepMarkers.Length; ++i)
                stepMarkers[i].Disarm();
        }

        // Each chase frame: the steps on every client, the end test on the deciding one.
        public override void OnUpdateChase()
        {
            PlayStepSound();
            if (!isAuthority)
                return;
            if (target == null)
            {
                SelectTarget(true);
                if (target == null)
                    return;
            }
            if (TimeSinceActionStart() > PhaseTimeLimit)
            {
                ExitChase();
                EnterCombatReady();
            }
            else if (SqrFlatDistanceToTarget() < attackRange * attackRange)
            {
                ExitChase();
                Announce(StartStrike(Random.Range(0, 100)));
            }
        }

        // One step sound a frame at most: the markers are tested in order up to the first that passes.
        public override void PlayStepSound()
        {
            AnimationState s = Clip(BruiserLiterals.WalkClip);
            if (s == null || s.length <= 0f)
                return;
            float t = s.time % s.length;
            for (int i = 0; i < stepMarkers.Length; ++i)
                if (PassedMoment(ref stepMarkers[i], t))
                {
                    PlaySound4(BruiserLiterals.StepSound);
                    return;
                }
        }

        // Every unit within 4 units is pushed in the frame the shove interval comes due.
        public void ShoveNearbyUnits()
        {
            if (!IsInPlay() || Health <= 0 || IsLeaping() || !kindTimer2.IsReady())
                return;
            Player player = localPlayer;
            if (player == null)
                return;
            if (player.CanAct() && SqrDistanceTo(player) < kShoveReach)
            {
                kindTimer2.Restart();
                PushUnit(player, kShoveKnockback);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (SqrDistanceTo(unit) < kShoveReach)
                {
                    kindTimer2.Restart();
                    PushUnit(unit, kShoveKnockback);
                }
        }

        // Every attack ends here: a taunt by chance on the deciding client, else combat-ready.
        public void FinishOrTaunt()
        {
            if (isAuthority && Random.Range(0, 100) < TauntChance)
            {
                EnterTaunt();
                Announce(kTauntCode);
                return;
            }
            SetState(CombatReadyState);
            StampActionTimeJittered();
        }

        public void EnterTaunt()
        {
            SetState(TauntState);
            Restart(BruiserLiterals.TauntClip);
            PlaySound4(BruiserLiterals.TauntSound);
        }

        public void UpdateTaunt()
        {
            PlayOnce(BruiserLiterals.TauntClip);
            if (HasPlayed(BruiserLiterals.TauntClip))
                EnterCombatReady();
        }

        // Hits. A victim is hit once per its hit window, which restarts after every hit.
        void HitPlayer(Player player, int damage)
        {
            player.ReceiveHit(damage, this);
            PushUnit(player, kStrikeKnockback);
            player.RestartEnemyTimer(this);
        }

        void HitAlly(ControlledUnit unit, int damage)
        {
            unit.TakeDamage(damage);
            PushUnit(unit, kStrikeKnockback);
            unit.RestartHitCooldown(this);
        }

        // Null for a player out of play, whose hits are skipped.
        Player LivePlayer
        {
            get { return localPlayer != null && localPlayer.CanAct() && localPlayer.transform != null ? localPlayer : null; }
        }

        static bool Touches(Collider strike, GameUnit unit)
        {
            return strike != null && unit.collider != null && strike.bounds.Intersects(unit.collider.bounds);
        }

        // The two-strike combination: the player meets the left reach in the first window and the
        // right in the second; allies meet the right one in both.
        public void EnterDoubleStrike()
        {
            SetState(DoubleStrikeState);
            Restart(BruiserLiterals.DoubleStrikeClip);
            FaceTarget();
            Show(effectA, true);
            swingMarkerA.Disarm();
            swingMarkerB.Disarm();
        }

        public void ExitDoubleStrike() { Show(effectA, false); }

        public void UpdateDoubleStrike()
        {
            PlayOnce(BruiserLiterals.DoubleStrikeClip);
            float p = Progress(BruiserLiterals.DoubleStrikeClip);
            bool first = p > 0.3f && p < 0.4f, second = p > 0.7f && p < 0.8f;
            Player player = LivePlayer;
            if (player != null && player.IsEnemyTimerReady(this) && (first && Touches(strikeColliderB, player) || second && Touches(strikeColliderA, player)))
                HitPlayer(player, attackPower);
            if (player != null)
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.IsHitCooldownReady(this) && (first || second) && Touches(strikeColliderA, unit))
                        HitAlly(unit, attackPower);
            if (HasPlayed(BruiserLiterals.DoubleStrikeClip))
            {
                ExitDoubleStrike();
                FinishOrTaunt();
            }
            float t = ClipTime(BruiserLiterals.DoubleStrikeClip);
            // Both markers are advanced every frame.
            bool a = PassedMoment(ref swingMarkerA, t), b = PassedMoment(ref swingMarkerB, t);
            if (a || b)
                PlaySound4(BruiserLiterals.SwingSound);
        }

        // The heavy strike: either reach, between 45 % and 60 % of its clip.
        public void EnterHeavyStrike()
        {
            SetState(HeavyStrikeState);
            Restart(BruiserLiterals.HeavyStrikeClip);
            FaceTarget();
            Show(effectB, true);
            heavySwingMarker.Disarm();
        }

        public void ExitHeavyStrike() { Show(effectB, false); }

        public void UpdateHeavyStrike()
        {
            PlayOnce(BruiserLiterals.HeavyStrikeClip);
            float p = Progress(BruiserLiterals.HeavyStrikeClip);
            bool open = p > 0.45f && p < 0.6f;
            Player player = LivePlayer;
            if (player != null && open && player.IsEnemyTimerReady(this) && (Touches(strikeColliderB, player) || Touches(strikeColliderA, player)))
                HitPlayer(player, attackPower);
            if (player != null && open)
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.IsHitCooldownReady(this) && (Touches(strikeColliderB, unit) || Touches(strikeColliderA, unit)))
                        HitAlly(unit, attackPower);
            if (HasPlayed(BruiserLiterals.HeavyStrikeClip))
            {
                ExitHeavyStrike();
                FinishOrTaunt();
            }
            if (PassedMoment(ref heavySwingMarker, ClipTime(BruiserLiterals.HeavyStrikeClip)))
                PlaySound4(BruiserLiterals.SwingSound);
        }

        // The charge: a run to the target point that tramples everyone within 6 units.
        public void EnterChargePrepare()
        {
            SetState(ChargePrepareState);
            Restart(BruiserLiterals.ChargePrepareClip);
        }

        public void UpdateChargePrepare()
        {
            PlayOnce(BruiserLiterals.ChargePrepareClip);
            FaceTarget();
            if (HasPlayed(BruiserLiterals.ChargePrepareClip))
                EnterCharge();
        }

        public void EnterCharge()
        {
            SetState(ChargeState);
            StartChargeRun();
            trailSpawned = false;
            StampActionStart();
        }

        // Without an agent the run does not move the boss; it still ends after its time limit.
        public void StartChargeRun()
        {
            chargeDestination = targetPoint;
            if (navAgent == null)
                return;
            navAgent.Resume();
            navAgent.SetDestination(chargeDestination);
            navAgent.speed = paramC28;
            SetManualRotation(false);
        }

        public void ExitCharge() { StopNavigation(); }

        public void UpdateCharge()
        {
            PlayLooped(BruiserLiterals.RunClip);
            AnimationState s = Clip(BruiserLiterals.RunClip);
            if (s != null && s.time > s.length)
            {
                s.time -= s.length;
                trailSpawned = false;
            }
            else if (s != null && !trailSpawned && s.time > s.length * 0.5f)
            {
                trailSpawned = true;
                if (trailPool != null)
                    trailPool.Spawn(transform.position + Vector3.up * trailOffset.y, chargeDestination - transform.position, Quaternion.identity);
            }
            Player player = LivePlayer;
            if (player != null && player.IsEnemyTimerReady(this) && SqrDistanceTo(player) < kChargeReach)
                HitPlayer(player, paramC27);
            if (player != null)
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.IsHitCooldownReady(this) && SqrDistanceTo(unit) < kChargeReach)
                        HitAlly(unit, paramC27);
            if (TimeSinceActionStart() > PhaseTimeLimit || (transform.position - chargeDestination).sqrMagnitude < kArrivalReach)
            {
                ExitCharge();
                EnterChargeRecover();
            }
            PlaySound3(BruiserLiterals.RunSound);
        }

        public void EnterChargeRecover()
        {
            SetState(ChargeRecoverState);
            Restart(BruiserLiterals.ChargeRecoverClip);
        }

        public void UpdateChargeRecover()
        {
            PlayOnce(BruiserLiterals.ChargeRecoverClip);
            if (HasPlayed(BruiserLiterals.ChargeRecoverClip))
                FinishOrTaunt();
        }

        // The rocket salvo: salvos per attack (paramC39), one a loop of the salvo clip, each one
        // rocket per missile target.
        public void EnterSalvoPrepare()
        {
            SetState(SalvoPrepareState);
            Restart(BruiserLiterals.SalvoPrepareClip);
            salvoMarker.Disarm();
        }

        public void UpdateSalvoPrepare()
        {
            PlayOnce(BruiserLiterals.SalvoPrepareClip);
            FaceTarget();
            if (HasPlayed(BruiserLiterals.SalvoPrepareClip))
                EnterSalvo();
            if (PassedMoment(ref salvoMarker, ClipTime(BruiserLiterals.SalvoPrepareClip)))
                PlaySound4(BruiserLiterals.SalvoSound);
        }

        public void EnterSalvo()
        {
            SetState(SalvoState);
            salvoCount = 0;
            kindFlag = false;
        }

        public void UpdateSalvo()
        {
            PlayLooped(BruiserLiterals.SalvoClip);
            if (!kindFlag)
            {
                FireSalvo();
                kindFlag = true;
            }
            if (ClipPassEnded(BruiserLiterals.SalvoClip))
            {
                ++salvoCount;
                kindFlag = false;
            }
            if (salvoCount >= paramC39)
                EnterSalvoFinish();
        }

        public void FireSalvo()
        {
            Vector3 launch = transform.position + transform.right * launchOffset.x + transform.up * launchOffset.y
                           + transform.forward * launchOffset.z;
            var prefab = Resources.Load(BruiserLiterals.Rocket) as GameObject;
            Vector3 velocity = (transform.forward + 5f * transform.up).normalized * paramC40;
            foreach (GameUnit unit in CollectMissileTargets())
            {
                if (prefab == null)
                    break;
                var go = (GameObject)Object.Instantiate(prefab, launch, Quaternion.identity);
                var rocket = go.GetComponent<EnemyRocket>();
                if (rocket == null)
                    continue;
                rocket.owner = this;
                rocket.launchVelocity = velocity;
                rocket.launchTime = 0.64f;
                rocket.target = unit;
                rocket.targetPoint = targetPoint;
                rocket.damage = paramC36;
                rocket.speed = paramC47;
                rocket.blastRadius = paramC41;
                rocket.leavesHazard = true;
                rocket.hazardHitInterval = paramC45;
                rocket.hazardDamage = paramC43;
                rocket.hazardLifetime = paramC44;
            }
            SpawnEffect(BruiserLiterals.LaunchEffect, launch, Quaternion.identity);
            PlaySound4(BruiserLiterals.LaunchSound);
        }

        public void EnterSalvoFinish()
        {
            SetState(SalvoFinishState);
            Restart(BruiserLiterals.SalvoFinishClip);
            PlaySound4(BruiserLiterals.SalvoSound);
        }

        public void UpdateSalvoFinish()
        {
            PlayOnce(BruiserLiterals.SalvoFinishClip);
            if (HasPlayed(BruiserLiterals.SalvoFinishClip))
                FinishOrTaunt();
        }

        // The leap: take-off, a flight that puts the boss on the target point at once, and the
        // landing 0.36 s later with its blast in two windows.
        public void EnterLeapTakeoff()
        {
            SetState(LeapTakeoffState);
            Restart(BruiserLiterals.TakeoffClip);
            takeoffDone = false;
        }

        public void UpdateLeapTakeoff()
        {
            PlayOnce(BruiserLiterals.TakeoffClip);
            if (!takeoffDone && IsAnimationPast(BruiserLiterals.TakeoffClip, 0.41f))
            {
                takeoffDone = true;
                PlaySound4(BruiserLiterals.TakeoffSound);
                SpawnEffect(BruiserLiterals.DustEffect, Lifted, RandomYaw());
            }
            if (HasPlayed(BruiserLiterals.TakeoffClip))
                EnterLeapFlight();
        }

        public void EnterLeapFlight()
        {
            SetState(LeapFlightState);
            flightMoved = false;
            flightStart = Time.time;
        }

        // The move's test (the flight time less 2 s) holds from the first frame.
        public void UpdateLeapFlight()
        {
            float flown = Time.time - flightStart;
            if (!flightMoved && flown > flightTime - 2f)
            {
                flightMoved = true;
                JumpTo(targetPoint);
                SpawnEffect(BruiserLiterals.FlightEffect, targetPoint + Vector3.up * kGroundLift, RandomYaw());
                return;
            }
            if (flown > flightTime)
                EnterLeapLanding();
        }

        // An agent would slide the body along the mesh from where it was, a few polygons a frame,
        // and leave it short of a far point: it comes off the mesh for the jump and back where the
        // body lands.
        void JumpTo(Vector3 point)
        {
            bool placed = navAgent != null && navAgent.enabled;
            if (placed)
                navAgent.enabled = false;
            transform.position = point;
            if (placed)
                navAgent.enabled = true;
        }

        public void EnterLeapLanding()
        {
            SetState(LeapLandingState);
            Restart(BruiserLiterals.LandingClip);
            landingDustDone = secondEffectDone = false;
        }

        public void UpdateLeapLanding()
        {
            PlayOnce(BruiserLiterals.LandingClip);
            float p = Progress(BruiserLiterals.LandingClip);
            bool open = p > 0.23f && p < 0.3f || p > 0.7f;
            Player player = LivePlayer;
            if (player != null && open && player.IsEnemyTimerReady(this) && SqrDistanceTo(player) < kLandingReach)
                HitPlayer(player, paramC29);
            if (player != null && open)
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.IsHitCooldownReady(this) && SqrDistanceTo(unit) < kLandingReach)
                        HitAlly(unit, paramC29);
            if (!landingDustDone && p > 0.23f)
            {
                landingDustDone = true;
                SpawnEffect(BruiserLiterals.DustEffect, Lifted, RandomYaw());
                PlaySound4(BruiserLiterals.DustSound);
            }
            else if (!secondEffectDone && p > 0.7f)
            {
                secondEffectDone = true;
                PlaySound4(BruiserLiterals.BlastSound);
                SpawnEffect(BruiserLiterals.BlastEffect, transform.position, RandomYaw());
            }
            else if (p > 1f)
                FinishOrTaunt();
        }
    }

    public static class BruiserLiterals
    {
        public const string WalkClip = "bruiser_walk";
        public const string EntranceClip = "bruiser_entrance";
        public const string DoubleStrikeClip = "bruiser_double";
        public const string HeavyStrikeClip = "bruiser_heavy";
        public const string ChargePrepareClip = "bruiser_charge_prep";
        public const string RunClip = "bruiser_run";
        public const string ChargeRecoverClip = "bruiser_charge_recover";
        public const string SalvoPrepareClip = "bruiser_salvo_prep";
        public const string SalvoClip = "bruiser_salvo";
        public const string SalvoFinishClip = "bruiser_salvo_finish";
        public const string TakeoffClip = "bruiser_takeoff";
        public const string LandingClip = "bruiser_landing";
        public const string TauntClip = "bruiser_taunt";
        // The strikes' reach: A to the right, B to the left of the boss.
        public const string StrikeChildA = "StrikeRight";
        public const string StrikeChildB = "StrikeLeft";
        public const string EffectA = "Effects/Effect1";
        public const string EffectB = "Effects/Effect2";
        public const string Trail = "Effects/BruiserTrail";
        public const string TrailPoolName = "BruiserTrailPool";
        public const string Rocket = "Projectiles/EnemyRocket";
        public const string LaunchEffect = "Effects/BruiserFlash";
        public const string EntranceEffect = "Effects/BruiserDust";
        public const string DustEffect = "Effects/BruiserDust";
        public const string BlastEffect = "Effects/BruiserBlast";
        public const string FlightEffect = "Effects/BruiserMark";
        // The effects it leaves are removed with it.
        public const string CleanupTag = GameLiterals.Waves.LeftoverTag;
        public const string StepSound = "bruiser_step";
        public const string SwingSound = "bruiser_swing";
        public const string RunSound = "bruiser_run";
        public const string SalvoSound = "bruiser_salvo";
        public const string LaunchSound = "bruiser_launch";
        public const string TakeoffSound = "bruiser_takeoff";
        public const string DustSound = "bruiser_dust";
        public const string BlastSound = "bruiser_blast";
        public const string TauntSound = "bruiser_taunt";
        public const string HurtSound = "bruiser_hurt";
        public const string HurtReactionSound = "bruiser_hurt_reaction";
    }
}
