using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The retreat of a knocked-back summon: half a second back towards a point behind it.
    public sealed class SummonRetreatState : SummonKindState<SummonAlly>
    {
        public SummonRetreatState() : base(unit => unit.UpdateRetreatState())
        {
        }
    }

    // A summoned companion that fights beside its owner: the owner, a navigation agent, the model
    // and its registration with the level, the per-enemy hit cooldowns enemies ask before they
    // damage it, and the knock-back retreat. Kinds 0, 1 and 2 derive from it.
    public abstract class SummonAlly : SummonedUnit
    {
        public static readonly SummonRetreatState RetreatState = new SummonRetreatState();

        const string kLog = "summon: ";
        public const string kHitBoxChild = "HitBox";
        const float kRetreatSeconds = 0.5f;
        const float kRetreatDistance = 5f;
        // Navigation layers 2 and 3.
        const int kWalkableMask = 12;

        public NavMeshAgent navAgent;
        // The owner is an ally of the local player.
        public bool isAlly = true;
        public float retreatStartTime;
        public int summonKind;

        protected SummonAlly()
        {
            typeCode = 0;
        }

        public Player Owner { get { return owner; } }
        public bool IsAlly { get { return isAlly; } }
        public int SummonKind { get { return summonKind; } set { summonKind = value; } }

        public void SetOwner(Player player)
        {
            owner = player;
            WorldState world = GameApp.Instance.worldState;
            Player local = world == null ? null : world.LocalPlayer;
            isAlly = local == null || player == null || local == player || local.IsAlly(player);
        }

        public override void Spawn()
        {
            base.Spawn();
            levelContext = GameApp.Instance.levelContext;
            ObjectName = GameLiterals.LevelKinds.UnitKeyPrefix + summonIndex;
            unitName = objectName;
            unitId = summonIndex;
            spawnTime = Time.time;
            var prefab = Resources.Load(GetPrefabPath()) as GameObject;
            GameObject model = prefab == null
                ? new GameObject(objectName)
                : (GameObject)Object.Instantiate(prefab, spawnPosition, spawnRotation);
            if (prefab == null)
            {
                Debug.LogError(kLog + "no model at " + GetPrefabPath());
                model.transform.position = spawnPosition;
                model.transform.rotation = spawnRotation;
            }
            model.name = objectName;
            Bind(model);
            animation = model.GetComponent<Animation>();
            Transform hitBox = model.transform.Find(kHitBoxChild);
            hitCollider = hitBox == null ? null : hitBox.GetComponent<Collider>();
            if (levelContext != null)
                levelContext.RegisterControlledUnit(objectName, this);
            regenDelayTimer.Start(5f, true);
            EnterSpawnState();
        }

        public override void ExitCurrentState()
        {
            base.ExitCurrentState();
            if (state == RetreatState)
                StopAgentAndWait();
        }

        // A knock-back; its strength is the push's length.
        public override void ApplyKnockback(Vector3 direction)
        {
            OnHitReaction(direction.magnitude);
        }

        public const byte kRetreatAction = 6;

        public virtual void OnHitReaction(float strength)
        {
            if (strength <= 1f)
                return;
            StartRetreat();
            if (Online && GameApp.Instance.netSession.IsCoopMode())
                Send(new UnitPositionMessage((byte)typeCode, summonIndex, kRetreatAction, transform.position));
        }

        public void EnsureNavAgent()
        {
            if (navAgent != null || gameObject == null)
                return;
            navAgent = gameObject.AddComponent<NavMeshAgent>();
            navAgent.baseOffset = 0f;
            navAgent.height = 1.5f;
            navAgent.speed = 10f;
            navAgent.angularSpeed = 360f;
            navAgent.acceleration = 100000f;
            navAgent.walkableMask = kWalkableMask;
            navAgent.obstacleAvoidanceType = 1;
            StopNavAgent();
        }

        public void StopNavAgent()
        {
            if (navAgent != null)
                navAgent.Stop();
        }

        public void StopAgentAndWait()
        {
            StopNavAgent();
        }

        public void DestroyNavAgent()
        {
            if (navAgent == null)
                return;
            Object.Destroy(navAgent);
            navAgent = null;
        }

        public void FollowOwner()
        {
            if (navAgent == null || owner == null || owner.transform == null)
                return;
            navAgent.Resume();
            navAgent.SetDestination(owner.transform.position + Vector3.up * 0.1f);
        }

        public void StartRetreat()
        {
            SetState(RetreatState);
            retreatStartTime = Time.time;
            if (navAgent != null && transform != null)
            {
                navAgent.Resume();
                navAgent.SetDestination(transform.position - transform.forward * kRetreatDistance);
            }
        }

        public virtual void UpdateRetreatState()
        {
            if (Time.time - retreatStartTime <= kRetreatSeconds)
                return;
            StopAgentAndWait();
            if (!isLocal)
                FlowLog.Write(Who + ": remote retreat over at " + Place(transform.position));
            EnterActiveState();
            SendPose();
        }

        // --- Hit cooldowns by attacker: an enemy damages the summon at most once a period, and not
        // before a period after the summon met it.

        public override void Setup(Dictionary<string, Enemy> enemyTable)
        {
            base.Setup(enemyTable);
            if (enemyTable != null)
                AddHitTimers(enemyTable.Values);
        }

        public void AddHitTimer(Enemy key)
        {
            if (key == null || enemyTimers.ContainsKey(key))
            {
                Debug.Log(kLog + "hit timer of " + key + " already held");
                return;
            }
            var timer = new CooldownTimer();
            timer.Start(1f, false);
            enemyTimers.Add(key, timer);
        }

        public void AddHitTimers(IEnumerable<Enemy> keys)
        {
            foreach (Enemy key in keys)
                AddHitTimer(key);
        }

        public override void AddEnemyTimer(Enemy enemy)
        {
            AddHitTimer(enemy);
        }

        public override void RemoveEnemyTimer(Enemy enemy)
        {
            if (enemy == null || !enemyTimers.Remove(enemy))
                Debug.Log(kLog + "no hit timer of " + enemy + " to remove");
        }

        public void ClearHitCooldowns()
        {
            enemyTimers.Clear();
        }

        public override bool IsHitCooldownReady(Enemy key)
        {
            CooldownTimer timer;
            if (key != null && enemyTimers.TryGetValue(key, out timer))
                return timer.IsReady();
            Debug.Log(kLog + "no hit timer of " + key + " to ask");
            return false;
        }

        public override void RestartHitCooldown(Enemy key)
        {
            CooldownTimer timer;
            if (key != null && enemyTimers.TryGetValue(key, out timer))
                timer.Restart();
            else
                Debug.Log(kLog + "no hit timer of " + key + " to restart");
        }

        // Unregistered by the level: the hit timers go, then the model. Runs once.
        public override void Release()
        {
            ClearHitCooldowns();
            DestroyModel();
        }

        // --- Shared by the kinds

        protected void PlaceEffect(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab != null && transform != null)
                Object.Instantiate(prefab, transform.position + Vector3.up * 0.5f, Quaternion.identity);
        }

        protected void LeaveLevel()
        {
            LevelContext context = levelContext ?? GameApp.Instance.levelContext;
            if (context != null)
                context.AddUnique(this);
        }

        // The owner's skill bar, read at spawn on the summoner's device; empty lists without one.
        protected PlayerUi OwnerSkills
        {
            get { return owner == null ? null : owner.skillBar; }
        }

        // A whole value: the float truncated towards zero, kept to sixteen bits.
        protected static short Whole(float value)
        {
            return unchecked((short)(int)value);
        }

        // A timed status record on the local player's skill bar, stamped now.
        protected static PassiveSkill StatusRecord(short key, float seconds, int stat, int mode, float value, string name)
        {
            var record = new PassiveSkill { configKey = key, cooldown = seconds, name = name ?? "" };
            record.effectStat = stat;
            record.effectMode = mode;
            record.effectType = 1;
            record.effectValue = value;
            record.sources.Add(SkillTargetType.All);
            return record;
        }

        // The enemy a collider belongs to, by its root object's name; null when the level has none.
        protected Enemy EnemyOfCollider(Collider part)
        {
            LevelContext context = levelContext ?? GameApp.Instance.levelContext;
            GameObject root = part == null ? null : Enemy.FindRootObject(part.gameObject);
            if (context == null || root == null || !root.name.StartsWith(EnemyLiterals.UnitNamePrefix, System.StringComparison.Ordinal))
                return null;
            return context.GetOrNull(root.name);
        }

        // Whether nothing but the wanted layers stands between the point and the target: a ray
        // that hits nothing counts as clear.
        protected static bool ClearLine(Vector3 from, Vector3 to, int mask, int layerA, int layerB)
        {
            Vector3 d = to - from;
            float length = d.magnitude;
            RaycastHit hit;
            if (length <= 0f || !Physics.Raycast(from, d / length, out hit, length, mask))
                return true;
            int layer = hit.collider.gameObject.layer;
            return layer == layerA || layer == layerB;
        }

        static readonly HashSet<string> s_MissingClipsLogged = new HashSet<string>();

        // Whether a clip has played through; a model without the clip counts as done, so that the
        // state waiting for it moves on. Logged once per kind and clip.
        protected bool ClipPlayedThrough(string clip)
        {
            Animation clips = animation;
            if (clips == null || clips[clip] == null)
            {
                string what = GetType().Name + " " + clip;
                if (s_MissingClipsLogged.Add(what))
                    Debug.LogError(kLog + what + ": no clip, counted as played through");
                return true;
            }
            return GetAnimationProgress(clip, 1f);
        }

        protected bool HasClip(string clip)
        {
            return animation != null && animation[clip] != null;
        }

        // --- Versus play: the opponents are the other devices' players who are not the owner's
        // allies, and their summons.

        // Other devices' players' bodies.
        protected const int kPlayerLayer = LayerNumbers.remotePlayerLayer;

        protected static bool VersusSession
        {
            get { return Online && GameApp.Instance.netSession.IsVersusMode(); }
        }

        protected bool IsOpponent(Player player)
        {
            if (player == null || player == owner)
                return false;
            WorldState world = GameApp.Instance.worldState;
            if (world != null && player == world.LocalPlayer)
                return false;
            return owner == null || !owner.IsAlly(player);
        }

        // The opponent's summon a hit-box collider belongs to; null for anything else, an ally's
        // summon or one out of play.
        protected SummonedUnit OpponentSummonOf(Collider part)
        {
            var summon = TrackedSummonOf(part) as SummonAlly;
            return summon != null && summon.IsInPlay() && !summon.isAlly ? summon : null;
        }

        // 115: the hit on another device's player, whose server applies it; the source tells the
        // summon kind that dealt it.
        protected void SendPlayerHit(Player target, HitReport hit, byte source)
        {
            Send(new DamageRequest((short)Mathf.Min(hit.Amount, short.MaxValue), owner != null ? owner.playerId : 0, target.playerId,
                hit.bonusHit != 0, (byte)hit.Element, hit.IsCritical, (byte)hit.WeaponKind, source, hit.ElementApplied,
                hit.ElementApplied ? hit.EffectStrength : 0f, (short)(hit.ElementApplied ? hit.EffectValue : 0)));
        }

        // The first hit on an enemy, on an opponent and on an opponent's summon are flow lines:
        // one bit each.
        int hitsTold;

        protected void TellHit(string what, GameUnit whom, int damage)
        {
            var summon = whom as SummonedUnit;
            var player = whom as Player;
            int bit = summon != null ? 1 : player != null ? 2 : 4;
            if ((hitsTold & bit) != 0)
                return;
            hitsTold |= bit;
            string name = summon != null ? summon.Who : player != null ? "player " + player.playerId : whom.unitName;
            FlowLog.Write(what + " on " + name + " for " + damage + (bit == 4 ? "" : ", sent to the server"));
        }

        // 173: the hit on another device's summon, which its owner's copy takes.
        protected static void SendSummonHit(SummonedUnit target, int damage)
        {
            Send(new DamageMessage((byte)target.typeCode, target.summonIndex, damage));
        }

        // Whether the point lies inside the radius and a ray towards it, as long as the radius, first
        // hits the wanted layer.
        protected static bool InBlast(Vector3 centre, Vector3 point, float radius, int mask, int layer)
        {
            Vector3 d = point - centre;
            if (d.sqrMagnitude >= radius * radius || d.sqrMagnitude <= 0f)
                return false;
            RaycastHit hit;
            return Physics.Raycast(centre, d.normalized, out hit, radius, mask) && hit.collider.gameObject.layer == layer;
        }

        // A blast's sight of a player's body or a summon's hit box: the scenery blocks it.
        protected static readonly int kPlayerSightMask = Mask(LayerNumbers.obstacleLayer, LayerNumbers.groundLayer, kPlayerLayer);
        static readonly int kSummonSightMask = Mask(LayerNumbers.obstacleLayer, LayerNumbers.groundLayer, LayerNumbers.summonLayer);
        // The last search's summons and their distances: main thread only, read right after it.
        protected static readonly List<SummonAlly> s_BlastSummons = new List<SummonAlly>();
        protected static readonly List<float> s_BlastDistances = new List<float>();

        // The other devices' summons that are not the local player's allies, in play, whose point a
        // metre above the ground lies within the radius and in sight of the centre.
        protected static void FindOpponentSummonsInBlast(Vector3 centre, float radius)
        {
            s_BlastSummons.Clear();
            s_BlastDistances.Clear();
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            foreach (Player player in world.players)
            {
                if (player == null)
                    continue;
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                {
                    var summon = unit as SummonAlly;
                    if (summon == null || !summon.IsInPlay() || summon.isAlly || summon.transform == null)
                        continue;
                    Vector3 point = summon.transform.position + Vector3.up;
                    if (!InBlast(centre, point, radius, kSummonSightMask, LayerNumbers.summonLayer))
                        continue;
                    s_BlastSummons.Add(summon);
                    s_BlastDistances.Add((point - centre).magnitude);
                }
            }
        }

        protected static int Mask(params int[] layers)
        {
            int mask = 0;
            foreach (int layer in layers)
                mask |= 1 << layer;
            return mask;
        }
    }
}
