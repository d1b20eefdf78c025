using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    public sealed class RangedRegroupState : SummonKindState<RangedSummon>
    {
        public RangedRegroupState() : base(u => u.UpdateRegroupState()) { }
    }

    public sealed class RangedBurstState : SummonKindState<RangedSummon>
    {
        public RangedBurstState() : base(u => u.UpdateBurst(false)) { }
    }

    public sealed class RangedHeavyState : SummonKindState<RangedSummon>
    {
        public RangedHeavyState() : base(u => u.UpdateHeavy(false)) { }
    }

    public sealed class RangedMovingBurstState : SummonKindState<RangedSummon>
    {
        public RangedMovingBurstState() : base(u => u.UpdateBurst(true)) { }
    }

    public sealed class RangedMovingHeavyState : SummonKindState<RangedSummon>
    {
        public RangedMovingHeavyState() : base(u => u.UpdateHeavy(true)) { }
    }

    // Summon kind 0: stays near its owner, picks a target in sight within 20 m, aims its weapon
    // child at it and fires bursts of ray shots or, with the heavy attack learned, heavy
    // projectiles; while it exists it also gives an allied local player nearby support records.
    // The owner's copy decides everything; a remote copy only runs the support step.
    public class RangedSummon : SummonAlly
    {
        public static readonly RangedRegroupState RegroupState = new RangedRegroupState();
        public static readonly RangedBurstState BurstState = new RangedBurstState();
        public static readonly RangedHeavyState HeavyState = new RangedHeavyState();
        public static readonly RangedMovingBurstState MovingBurstState = new RangedMovingBurstState();
        public static readonly RangedMovingHeavyState MovingHeavyState = new RangedMovingHeavyState();

        public const string kPrefabPath = "Summons/RangedSummon";
        public const string kWeaponChild = "WeaponPivot";
        public const string kMuzzleA = "WeaponPivot/MuzzleA";
        public const string kMuzzleB = "WeaponPivot/MuzzleB";
        public const string kSpawnEffect = "Summons/SummonSpawn";
        public const string kEndEffect = "Summons/SummonEnd";
        public const string kProjectilePrefab = "Summons/SummonProjectile";
        public const string kSpawnClip = "spawn";
        public const string kRunClip = "run";
        public const string kBurstClip = "burst";
        public const string kHeavyClip = "heavy";
        public const string kMovingBurstClip = "burst_run";
        public const string kMovingHeavyClip = "heavy_run";
        const string kSpawnSound = "summon_spawn";
        const string kMoveSound = "summon_move";
        const string kShotSound = "summon_shot";
        const string kLaunchSound = "summon_launch";
        const string kLog = "summon 0: ";
        // The sound the projectiles' weapon object gives their bursts.
        const string kShotEffectSound = "explosion";
        // What a shot's damage message names as its source.
        const byte kShotSource = 1;
        const int kSpawnAchievement = 27;
        const int kEndAchievement = 27;

        static readonly int kSightMask = Mask(LayerNumbers.obstacleLayer, LayerNumbers.enemyBodyLayer, LayerNumbers.groundLayer,
            LayerNumbers.unitLayer, LayerNumbers.summonLayer, LayerNumbers.remotePlayerLayer);

        public Transform weaponPivot;
        public GameObject muzzleA, muzzleB;
        public readonly CooldownTimer leashTimer = new CooldownTimer();
        public GameUnit target;
        public RaycastHit lastHit;
        // The weapon object every projectile carries: its burst's sound and element. Made at spawn.
        public Weapon shotEffect;
        public readonly string[] supportTexts = { "", "", "", "" };
        public readonly CooldownTimer[] supportTimers = { new CooldownTimer(), new CooldownTimer(), new CooldownTimer(), new CooldownTimer() };
        public float spawnClockTime;
        public Vector3 aimPoint;
        public Ray lastRay;
        public float lastSearchTime;
        public bool firing;
        // The burst's first hit on an opponent and on an opponent's summon have been told in the flow.
        bool playerHitTold, summonHitTold;
        public int shotsFired;
        public int heavyLoops;
        public float searchInterval = 2f, leashDistance = 20f, regroupDistance = 5f, range = 20f;
        public int burstShots = 24, heavyLoopCount = 2;
        public int shotDamage, heavyDamage;
        public int burstChance = 100;
        public float burstClipSpeed = 1f, heavyClipSpeed = 1f;
        // Spawn parameters 1-16 (index 0 is parameter 1); 3, 15 and 16 are unused.
        public readonly short[] spawnParams = new short[16];
        public bool supportSkillAdded;
        public short attackSpeedPercent, damageBonusPercent;
        public bool hasHeavyAttack;

        static readonly short[] s_SupportKeys = { 10371, 10381, 10441, 10471 };

        public RangedSummon()
        {
            spawnParams[4] = spawnParams[6] = spawnParams[9] = spawnParams[11] = spawnParams[13] = 10;
            summonKind = 0;
        }

        public override string GetPrefabPath() { return kPrefabPath; }

        public override short GetSpawnParam(int number)
        {
            return number == 3 || number < 1 || number > 14 ? (short)0 : spawnParams[number - 1];
        }

        // A remote copy's parameters from the network; its maxima follow the health and shield
        // bonus. A negative percent or reach reads as 0.
        public override void ApplySpawnParams(short[] p)
        {
            for (int i = 0; i < 14 && i < p.Length; ++i)
                if (i != 2)
                    spawnParams[i] = p[i] < 0 ? (short)0 : p[i];
            maxHealth = Mathf.CeilToInt(maxHealth * (1f + spawnParams[0] * 0.01f));
            maxValue = Mathf.CeilToInt(maxValue * (1f + spawnParams[1] * 0.01f));
        }

        public override void Spawn()
        {
            base.Spawn();
            if (owner != null)
                owner.TrackUnit(unitId, this);
            spawnClockTime = Time.time;
            if (transform != null)
            {
                weaponPivot = transform.Find(kWeaponChild);
                Transform a = transform.Find(kMuzzleA), b = transform.Find(kMuzzleB);
                muzzleA = a == null ? null : a.gameObject;
                muzzleB = b == null ? null : b.gameObject;
            }
            ShowMuzzles(false);
            target = null;
            if (owner != null && owner.transform != null)
                aimPoint = new Vector3(owner.transform.position.x, WeaponHeight, owner.transform.position.z);
            EnsureNavAgent();
            leashTimer.Start(7f, true);
            burstChance = hasHeavyAttack ? 50 : 100;
            burstClipSpeed = ClipLength(kBurstClip) / 0.25f * (1f + attackSpeedPercent * 0.01f);
            heavyClipSpeed = ClipLength(kHeavyClip) / 3f * (1f + attackSpeedPercent * 0.01f);
            shotEffect = new RocketLauncher { ExplosionSoundName = kShotEffectSound };
            for (int i = 0; i < s_SupportKeys.Length; ++i)
            {
                SkillConfig record;
                if (GameConfig.Instance.skills.TryGetValue(s_SupportKeys[i], out record))
                    supportTexts[i] = record.texts[0] ?? "";
            }
        }

        float WeaponHeight
        {
            get { return weaponPivot != null ? weaponPivot.position.y : transform != null ? transform.position.y : 0f; }
        }

        // A missing clip has length 1: its speed is then the plain factor.
        float ClipLength(string clip)
        {
            AnimationState s = animation == null ? null : animation[clip];
            return s == null ? 1f : s.length;
        }

        void ShowMuzzles(bool show)
        {
            if (muzzleA != null)
                muzzleA.SetActive(show);
            if (muzzleB != null)
                muzzleB.SetActive(show);
        }

        // --- Spawn

        public override void EnterSpawnState()
        {
            SetState(SpawnState);
            PlaceEffect(kSpawnEffect);
            PlaySound4(kSpawnSound);
            if (isLocal)
            {
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kSpawnAchievement, 0));
                ReadOwnerSkills();
            }
            maxHealth = Mathf.CeilToInt(maxHealth * (1f + spawnParams[0] * 0.01f));
            Health = maxHealth;
            maxValue = Mathf.CeilToInt(maxValue * (1f + spawnParams[1] * 0.01f));
            ValuePool = maxValue;
            int characterLevel = GameApp.Instance.playerData.record.level;
            SetDamage(characterLevel);
            supportSkillAdded = false;
        }

        // b = level x 5 + 10: a shot does 2 b, a heavy projectile 24 b, each raised by the bonus.
        public void SetDamage(int characterLevel)
        {
            int b = characterLevel * 5 + 10;
            shotDamage = Mathf.CeilToInt(b * 2 * (1f + damageBonusPercent * 0.01f));
            heavyDamage = Mathf.CeilToInt(b * 24 * (1f + damageBonusPercent * 0.01f));
        }

        void ReadOwnerSkills()
        {
            PlayerUi skills = OwnerSkills;
            if (skills == null)
                return;
            foreach (PlayerSkill s in skills.activeSkills)
            {
                if (s.skillId == 1038)
                {
                    SkillConfig record;
                    if (GameConfig.Instance.skills.TryGetValue(SkillConfig.Key(s.skillId, s.level), out record))
                        spawnParams[5] = (byte)Mathf.CeilToInt(new PassiveSkill(record.passiveKey).effectValue);
                    spawnParams[6] = s.value16;
                }
                else if (s.skillId == 1043)
                {
                    spawnParams[7] = Whole(s.floatB);
                    spawnParams[8] = Whole(s.floatA);
                    spawnParams[9] = s.value16;
                }
            }
            foreach (PlayerSkill s in skills.passiveSkills)
            {
                var p = s as PassiveSkill;
                if (p == null)
                    continue;
                switch (p.skillId)
                {
                    case 1035: spawnParams[0] = Whole(p.effectValue); break;
                    case 1036: spawnParams[1] = Whole(p.effectValue); break;
                    case 1037: spawnParams[3] = Whole(p.effectValue); spawnParams[4] = p.value16; break;
                    case 1041: attackSpeedPercent = Whole(p.effectValue); break;
                    case 1042: damageBonusPercent = Whole(p.effectValue); break;
                    case 1044: spawnParams[10] = Whole(p.effectValue); spawnParams[11] = p.value16; break;
                    case 1046:
                        Debug.Log(kLog + "heavy attack, before " + hasHeavyAttack);
                        hasHeavyAttack = true;
                        break;
                    case 1047: spawnParams[12] = Whole(p.effectValue); spawnParams[13] = p.value16; break;
                }
            }
        }

        public override void UpdateSpawnState()
        {
            // A missing clip is logged once by the wait below, not by every frame's start.
            if (HasClip(kSpawnClip))
                PlayAnimationOnce(kSpawnClip, WrapMode.ClampForever, 1f);
            if (ClipPlayedThrough(kSpawnClip))
            {
                ExitSpawnState();
                EnterActiveState();
            }
        }

        // --- Active: the decision step

        public override void EnterActiveState()
        {
            SetState(ActiveState);
            StopAnimation();
            lastSearchTime = Time.time;
            foreach (CooldownTimer t in supportTimers)
                t.Start(1f, true);
        }

        public override void UpdateActiveState()
        {
            UpdateSupport();
            if (!isLocal)
                return;
            if (hasHeavyAttack && leashTimer.IsReady())
            {
                leashTimer.Restart();
                if (OwnerDistanceSqr() > leashDistance * leashDistance)
                {
                    ExitActiveState();
                    EnterRegroup();
                    Announce(kRegroupAction);
                    return;
                }
            }
            if (Time.time - lastSearchTime > searchInterval)
            {
                FindTarget();
                if (target == null)
                {
                    lastSearchTime = Time.time;
                    return;
                }
                ExitActiveState();
                int draw = hasHeavyAttack ? Random.Range(0, 100) : 0;
                if (draw < burstChance)
                    EnterBurst(false);
                else
                    EnterHeavy(false);
                Announce(draw < burstChance ? kBurstAction : kHeavyAction);
            }
        }

        const byte kRegroupAction = 1, kBurstAction = 2, kHeavyAction = 3, kMovingBurstAction = 4, kMovingHeavyAction = 5;

        // The chosen action for the other devices, after its target: an enemy in co-operative play,
        // a player or summon in versus play.
        void Announce(byte action)
        {
            if (!Online)
                return;
            NetSessionState session = GameApp.Instance.netSession;
            var enemy = target as Enemy;
            if (session.IsCoopMode() && enemy != null)
                Send(new Message174((byte)typeCode, summonIndex, enemy.GroupId, enemy.memberIndex));
            else if (session.IsVersusMode())
            {
                var player = target as Player;
                var summon = target as SummonAlly;
                Send(new Message197(player != null, player != null ? player.playerId : summon != null ? summon.summonIndex : 0,
                    (byte)typeCode, summonIndex));
                FlowLog.Write(kLog + "announces its target: " + (player != null ? "player " + player.playerId : summon != null ? summon.ObjectName : "none"));
            }
            Send(new UnitPositionMessage((byte)typeCode, summonIndex, action, transform.position));
        }

        static readonly string[] s_ActionNames = { "", "regroup", "burst", "heavy", "moving burst", "moving heavy", "retreat" };

        // Another device's copy runs the action its owner announced (1-5), or retreats (6).
        public void PerformRemoteCommand(byte action)
        {
            if (isLocal || !IsInPlay())
                return;
            if (action >= 1 && action < s_ActionNames.Length)
                FlowLog.Write(Who + ": remote " + s_ActionNames[action]);
            switch (action)
            {
                case kRegroupAction: ExitCurrentState(); EnterRegroup(); break;
                case kBurstAction: ExitCurrentState(); EnterBurst(false); break;
                case kHeavyAction: ExitCurrentState(); EnterHeavy(false); break;
                case kMovingBurstAction: ExitCurrentState(); EnterBurst(true); break;
                case kMovingHeavyAction: ExitCurrentState(); EnterHeavy(true); break;
                case kRetreatAction: StartRetreat(); break;
            }
        }

        float OwnerDistanceSqr()
        {
            if (owner == null || owner.transform == null || transform == null)
                return 0f;
            return (owner.transform.position - transform.position).sqrMagnitude;
        }

        // --- Target search: in versus play the opponents and then their summons, elsewhere the
        // level's enemies; each in sight within range, in table order.

        readonly List<Enemy> m_Candidates = new List<Enemy>();

        public void FindTarget()
        {
            if (target != null && !KeepsTarget(target))
                target = null;
            if (target != null)
                return;
            if (VersusSession)
            {
                FindOpponent();
                return;
            }
            LevelContext context = levelContext ?? GameApp.Instance.levelContext;
            if (context == null)
                return;
            m_Candidates.Clear();
            m_Candidates.AddRange(context.enemies.Values);
            foreach (Enemy enemy in m_Candidates)
            {
                if (enemy == null || enemy.transform == null || !enemy.CanAct())
                    continue;
                if (SeenFirstOn(enemy, LayerNumbers.enemyBodyLayer))
                {
                    target = enemy;
                    break;
                }
            }
            m_Candidates.Clear();
        }

        // The first opponent in sight; without one, the last opponent's first summon in sight.
        void FindOpponent()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            foreach (Player player in world.players)
                if (IsOpponent(player) && player.CanAct() && player.transform != null && SeenFirstOn(player, kPlayerLayer))
                {
                    target = player;
                    return;
                }
            foreach (Player player in world.players)
            {
                if (!IsOpponent(player))
                    continue;
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                {
                    var summon = unit as SummonedUnit;
                    if (summon != null && summon.IsInPlay() && summon.transform != null && SeenFirstOn(summon, LayerNumbers.summonLayer))
                    {
                        target = summon;
                        break;
                    }
                }
            }
        }

        // Closer than range and the sight ray's first hit on the layer.
        bool SeenFirstOn(GameUnit unit, int layer)
        {
            float d;
            return InSight(unit, out d) && d < range && lastHit.collider.gameObject.layer == layer;
        }

        bool KeepsTarget(GameUnit unit)
        {
            if (unit.transform == null || !unit.CanAct())
                return false;
            float d;
            if (!InSight(unit, out d) || d > range)
                return false;
            int layer = lastHit.collider.gameObject.layer;
            return layer == LayerNumbers.enemyBodyLayer || layer == kPlayerLayer
                || layer == LayerNumbers.unitLayer || layer == LayerNumbers.summonLayer;
        }

        // A ray from 0.5 above the summon to the unit over their distance; false when it hits nothing.
        bool InSight(GameUnit unit, out float distance)
        {
            Vector3 from = transform.position + Vector3.up * 0.5f;
            Vector3 d = unit.transform.position - from;
            distance = d.magnitude;
            if (distance <= 0f)
                return false;
            lastRay = new Ray(from, d / distance);
            return Physics.Raycast(lastRay, out lastHit, distance, kSightMask);
        }

        public void SetTarget(GameUnit unit)
        {
            target = unit;
            if (unit != null && unit.transform != null)
                aimPoint = unit.transform.position;
            if (!isLocal)
                FlowLog.Write(Who + ": remote target " + TargetName(unit));
        }

        string TargetName(GameUnit unit)
        {
            if (unit == null)
                return "none";
            string name = string.IsNullOrEmpty(unit.unitName) ? unit.GetType().Name : unit.unitName;
            return name + (unit.transform != null ? " at " + Place(aimPoint) : ", not in this scene");
        }

        // An enemy of the level by its group and slot; an unknown name clears the target.
        public void SetTargetByName(int group, int slot)
        {
            LevelContext context = levelContext ?? GameApp.Instance.levelContext;
            SetTarget(context == null ? null : context.GetOrNull(EnemyLiterals.UnitNamePrefix + group + EnemyLiterals.UnitNameSeparator + slot));
        }

        // A target that left play or lost its transform is dropped.
        void Aim()
        {
            if (target == null)
                return;
            if (!target.CanAct() || target.transform == null)
            {
                target = null;
                return;
            }
            aimPoint = new Vector3(target.transform.position.x, WeaponHeight, target.transform.position.z);
        }

        // --- Burst

        void EnterBurst(bool moving)
        {
            SetState(moving ? (SummonState)MovingBurstState : BurstState);
            shotsFired = 0;
            firing = false;
            playerHitTold = summonHitTold = false;
            if (moving)
            {
                FollowOwner();
                PlaySound4(kMoveSound);
            }
            Aim();
            FlowLog.Write(kLog + (moving ? "moving burst" : "burst"));
        }

        public void UpdateBurst(bool moving)
        {
            string clip = moving ? kMovingBurstClip : kBurstClip;
            if (HasClip(clip))
                PlayAnimationOnce(clip, WrapMode.Loop, burstClipSpeed);
            Aim();
            BurstClipStep(clip);
            UpdateSupport();
            if (shotsFired < burstShots)
                return;
            ShowMuzzles(false);
            if (!isLocal)
                FlowLog.Write(Who + ": remote " + (moving ? "moving burst" : "burst") + " over after " + shotsFired + " loops, no shot fired here");
            if (moving)
            {
                StopNavAgent();
                EnterRegroup();
            }
            else
                EnterActiveState();
        }

        // One shot per loop of the clip; a model without the clip fires one a frame.
        void BurstClipStep(string clip)
        {
            if (!firing)
            {
                firing = FireShot();
                ShowMuzzles(true);
                RollMuzzle(muzzleA);
                RollMuzzle(muzzleB);
            }
            AnimationState s = animation == null ? null : animation[clip];
            if (s == null)
            {
                // Each frame is a loop; the flash stays up until the burst ends.
                shotsFired += 1;
                firing = false;
                return;
            }
            if (s.time < s.length)
                return;
            s.time -= s.length;
            shotsFired += 1;
            firing = false;
            ShowMuzzles(false);
        }

        static void RollMuzzle(GameObject muzzle)
        {
            if (muzzle != null)
                muzzle.transform.localRotation = Quaternion.Euler(0f, 0f, Random.Range(0f, 360f));
        }

        // A ray shot at the aim point: an enemy hit takes the shot's damage; in versus play an
        // opponent's body or summon hit is reported to the server. True: the shot went off.
        public bool FireShot()
        {
            PlaySound4(kShotSound);
            if (!isLocal || transform == null)
                return true;
            Vector3 from = transform.position + Vector3.up * 0.5f;
            Vector3 d = aimPoint - from;
            if (d.sqrMagnitude <= 0f)
                return true;
            lastRay = new Ray(from, d.normalized);
            if (!Physics.Raycast(lastRay, out lastHit, range, kSightMask))
                return true;
            var hit = new HitReport {
                Point = lastRay.origin + lastRay.direction * (lastHit.distance - 0.1f),
                Amount = shotDamage,
                attackerLevelB = level,
                AttackerValue = level,
            };
            int layer = lastHit.collider.gameObject.layer;
            if (layer == LayerNumbers.enemyBodyLayer)
            {
                // An enemy no longer in the level takes nothing.
                Enemy enemy = EnemyOfCollider(lastHit.collider);
                if (enemy != null)
                    enemy.TakeHit(hit);
            }
            else if (layer == kPlayerLayer && VersusSession)
            {
                Player player = Weapon.RemotePlayerOf(lastHit.collider);
                if (IsOpponent(player))
                {
                    SendPlayerHit(player, hit, kShotSource);
                    if (!playerHitTold)
                        FlowLog.Write(kLog + "hits player " + player.playerId + " for " + shotDamage);
                    playerHitTold = true;
                }
            }
            else if (layer == LayerNumbers.summonLayer && VersusSession)
            {
                SummonedUnit summon = OpponentSummonOf(lastHit.collider);
                if (summon != null)
                {
                    SendSummonHit(summon, shotDamage);
                    if (!summonHitTold)
                        FlowLog.Write(kLog + "hits " + summon.ObjectName + " for " + shotDamage);
                    summonHitTold = true;
                }
            }
            return true;
        }

        // --- Heavy

        void EnterHeavy(bool moving)
        {
            if (moving)
            {
                FollowOwner();
                PlaySound4(kMoveSound);
            }
            SetState(moving ? (SummonState)MovingHeavyState : HeavyState);
            heavyLoops = 0;
            Aim();
            LaunchProjectile();
            FlowLog.Write(kLog + (moving ? "moving heavy" : "heavy"));
        }

        public void UpdateHeavy(bool moving)
        {
            string clip = moving ? kMovingHeavyClip : kHeavyClip;
            if (HasClip(clip))
                PlayAnimationOnce(clip, WrapMode.ClampForever, heavyClipSpeed);
            UpdateSupport();
            if (heavyLoops >= heavyLoopCount && ClipPlayedThrough(clip))
            {
                if (!isLocal)
                    FlowLog.Write(Who + ": remote " + (moving ? "moving heavy" : "heavy") + " over after " + heavyLoops + " projectiles");
                EnterActiveState();
                return;
            }
            AnimationState s = animation == null ? null : animation[clip];
            if (s == null)
            {
                // Without the clip every frame is a completed loop.
                LaunchProjectile();
                return;
            }
            if (s.time >= s.length)
            {
                s.time -= s.length;
                LaunchProjectile();
            }
        }

        public void LaunchProjectile()
        {
            PlaySound4(kLaunchSound);
            heavyLoops += 1;
            if (transform == null)
                return;
            Vector3 start = transform.position + new Vector3(0f, 0.8f, 0f);
            Vector3 end = aimPoint + new Vector3(0f, 0.2f, 0f);
            Vector3 direction = (end - start).normalized;
            var prefab = Resources.Load(kProjectilePrefab) as GameObject;
            if (prefab == null)
                return;
            var shot = (GameObject)Object.Instantiate(prefab, start, direction.sqrMagnitude > 0f ? Quaternion.LookRotation(direction) : Quaternion.identity);
            var projectile = shot.GetComponent<ProjectileScript>();
            if (projectile == null)
                return;
            projectile.SourceWeapon = shotEffect;
            projectile.TargetPoint = end;
            projectile.WeaponKind = 7;
            projectile.Direction = direction;
            projectile.PushForce = 0f;
            projectile.ExplosionRadius = 10f;
            projectile.Speed = 16f;
            projectile.LifeTime = 8f;
            projectile.Damage = heavyDamage;
            projectile.IsLocal = isLocal;
            projectile.Piercing = false;
            projectile.ItemAttribute = level;
            if (!isLocal)
                FlowLog.Write(Who + ": remote projectile " + heavyLoops + " towards " + Place(end) + (projectile.IsLocal ? ", local" : ", not local"));
            else
                FlowLog.Write(kLog + "projectile " + heavyLoops + " launched");
        }

        // --- Regroup

        void EnterRegroup()
        {
            SetState(RegroupState);
            lastSearchTime = Time.time;
            FollowOwner();
            PlaySound4(kMoveSound);
            FlowLog.Write(kLog + "regroup, the owner " + Mathf.Sqrt(OwnerDistanceSqr()).ToString("0.0") + " m away");
        }

        public void UpdateRegroupState()
        {
            if (HasClip(kRunClip))
                PlayAnimation(kRunClip, WrapMode.Loop);
            UpdateSupport();
            if (Time.time - spawnClockTime > 0.5f)
            {
                spawnClockTime = Time.time;
                if (navAgent != null && owner != null && owner.transform != null)
                    navAgent.SetDestination(owner.transform.position + Vector3.up * 0.1f);
            }
            if (OwnerDistanceSqr() >= regroupDistance * regroupDistance)
            {
                if (!isLocal || Time.time - lastSearchTime <= searchInterval)
                    return;
                FindTarget();
                if (target == null)
                {
                    lastSearchTime = Time.time;
                    return;
                }
                StopNavAgent();
                int draw = hasHeavyAttack ? Random.Range(0, 100) : 0;
                if (draw < burstChance)
                    EnterBurst(true);
                else
                    EnterHeavy(true);
                Announce(draw < burstChance ? kMovingBurstAction : kMovingHeavyAction);
                return;
            }
            StopNavAgent();
            if (!isLocal)
                FlowLog.Write(Who + ": remote regroup reached its owner at " + Place(transform.position));
            EnterActiveState();
            SendPose();
        }

        public override void ExitCurrentState()
        {
            base.ExitCurrentState();
            if (state == RegroupState || state == MovingHeavyState)
                StopNavAgent();
            else if (state == BurstState || state == MovingBurstState)
            {
                ShowMuzzles(false);
                if (state == MovingBurstState)
                    StopNavAgent();
            }
        }

        // In the attack states the weapon looks at the aim point, rolled a quarter turn about its
        // own forward axis.
        public override void LateTick(float dt)
        {
            if (weaponPivot == null)
                return;
            if (state != BurstState && state != HeavyState && state != MovingBurstState && state != MovingHeavyState)
                return;
            weaponPivot.LookAt(aimPoint);
            weaponPivot.RotateAround(weaponPivot.position, weaponPivot.forward, -90f);
        }

        // --- Support: records for an allied local player nearby.

        static readonly short[] s_RecordKeys = { 0, 10380, 10440, 10470 };
        static readonly float[] s_RecordSeconds = { 1f, 10f, 1f, 1f };
        static readonly int[] s_RecordStats = { 12, 19, 3, 1 };
        static readonly int[] s_RecordModes = { 2, 1, 1, 1 };
        // Strength and reach parameter indexes of effects 1, 2, 4 and 5.
        static readonly int[] s_Strength = { 3, 5, 10, 12 };
        static readonly int[] s_Reach = { 4, 6, 11, 13 };
        const short kKeptSkillKey = 10430;

        // No strength of any support effect: the step can never act (the summoner learned none of
        // them), so it is skipped.
        bool HasSupport
        {
            get
            {
                foreach (int i in s_Strength)
                    if (spawnParams[i] >= 1)
                        return true;
                return spawnParams[7] >= 1 || supportSkillAdded;
            }
        }

        public void UpdateSupport()
        {
            if (!HasSupport)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero local = world == null ? null : world.LocalPlayer;
            if (local == null || local.transform == null || transform == null)
                return;
            float d = (local.transform.position - transform.position).magnitude;
            for (int i = 0; i < 4; ++i)
            {
                short strength = spawnParams[s_Strength[i]];
                if (isAlly && strength >= 1 && d < spawnParams[s_Reach[i]])
                {
                    if (!supportTimers[i].IsReady())
                        continue;
                    supportTimers[i].Restart();
                    short key = i == 0 ? (short)(spawnParams[s_Reach[0]] * 10) : s_RecordKeys[i];
                    PassiveSkill record = StatusRecord(key, s_RecordSeconds[i], s_RecordStats[i], s_RecordModes[i], strength, supportTexts[i]);
                    local.skillBar.AddSkillObject(record);
                    record.StampUse();
                }
                else
                    supportTimers[i].Start(1f, false);
            }
            bool keep = isAlly && spawnParams[7] >= 1 && d < spawnParams[9];
            if (keep && !supportSkillAdded)
            {
                var skill = new ActiveSkill { configKey = kKeptSkillKey, cooldown = 10f, slot = 6, floatA = spawnParams[7], floatB = spawnParams[8] };
                skill.sources.Add(SkillTargetType.All);
                local.skillBar.AddSkillObject(skill);
                skill.Activate(local);
                supportSkillAdded = true;
                FlowLog.Write(kLog + "link skill on the hero, " + d.ToString("0.0") + " m away");
            }
            else if (!keep && supportSkillAdded)
            {
                local.skillBar.RemoveSkill(kKeptSkillKey);
                supportSkillAdded = false;
                FlowLog.Write(kLog + "link skill off the hero, " + d.ToString("0.0") + " m away");
            }
        }

        // --- End

        public override void EnterDeadState()
        {
            End(DeadState);
        }

        public override void EnterExpiredState()
        {
            End(ExpiredState);
        }

        void End(SummonState final)
        {
            SetState(final);
            StopNavAgent();
            PlaceEffect(kEndEffect);
            if (owner != null)
                owner.UntrackUnit(unitId);
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kEndAchievement, 1));
            string end = final == DeadState ? "dead" : "expired";
            FlowLog.Write(isLocal ? kLog + end : Who + ": remote copy " + end);
        }

        public override void UpdateDeadState() { LeaveLevel(); }
        public override void UpdateExpiredState() { LeaveLevel(); }
    }
}
