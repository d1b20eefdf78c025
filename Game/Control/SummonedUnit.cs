using TarneEngine;

namespace TarneGame
{
    // The base of the summoned companions: a four-state machine over shared state objects, the
    // lifetime of a locally owned summon, shield-first damage (the shield is the unit's value
    // pool), and the reports that move a remote copy. Bound to its model's game object; the level
    // keeps it in its table of controlled units under its object name and updates it each frame.
    public class SummonedUnit : ControlledUnit
    {
        public static readonly SummonSpawnState SpawnState = new SummonSpawnState();
        public static readonly SummonActiveState ActiveState = new SummonActiveState();
        public static readonly SummonDeadState DeadState = new SummonDeadState();
        public static readonly SummonExpiredState ExpiredState = new SummonExpiredState();

        const string kHealthLog = " health ";
        const string kShieldLog = " shield ";
        // Tracked units that are out of the owner's live units.
        const int kFinished = 2;

        // Null until the first state is entered.
        public SummonState state;
        public Collider hitCollider;
        // The name prefix and summonIndex in decimal: the unit's key in the level and on the wire.
        public string objectName;
        public float spawnTime;
        // What a remote copy still spreads over its remaining correction frames.
        public Vector3 positionCorrection = Vector3.zero;
        public int correctionStep;
        public int correctionSteps = 30;
        // The summon family, the first byte of every summon message.
        public int typeCode;
        public byte summonIndex;
        public byte level;
        // Seconds a locally owned summon lasts.
        public float lifetime;
        // This device owns and simulates the summon.
        public bool isLocal;
        public Vector3 spawnPosition;
        public Quaternion spawnRotation = Quaternion.identity;

        public SummonedUnit()
        {
            unitType = 4;
        }

        public int TypeCode { get { return typeCode; } set { typeCode = value; } }
        public byte SummonIndex { get { return summonIndex; } set { summonIndex = value; } }
        public byte Level { get { return level; } set { level = value; } }
        public float Lifetime { get { return lifetime; } set { lifetime = value; } }
        public string ObjectName { get { return objectName; } set { objectName = value; } }
        public bool IsLocal { get { return isLocal; } set { isLocal = value; } }
        public Vector3 SpawnPosition { get { return spawnPosition; } set { spawnPosition = value; } }
        public Quaternion SpawnRotation { get { return spawnRotation; } set { spawnRotation = value; } }

        // The shield is the unit's value pool.
        public int Shield { get { return ValuePool; } set { ValuePool = value; } }
        public int MaxShield { get { return maxValue; } set { maxValue = value; } }

        // --- Spawn parameters: what a remote copy needs of the owner's copy, sent in order 1 to 16.

        public virtual void ApplySpawnParams(short[] p) { }
        public virtual short GetSpawnParam(int number) { return 0; }

        public short[] GetSpawnParams()
        {
            var p = new short[16];
            for (int i = 0; i < p.Length; ++i)
                p[i] = GetSpawnParam(i + 1);
            return p;
        }

        // --- State hooks: each Enter sets the state and starts its work, each Update is the
        // state's frame, each Exit ends its work.

        public virtual void ExitExpiredState() { }
        public virtual void UpdateExpiredState() { }
        public virtual void EnterExpiredState() { }
        public virtual void ExitDeadState() { }
        public virtual void UpdateDeadState() { }
        public virtual void EnterDeadState() { }
        public virtual void ExitActiveState() { }
        public virtual void UpdateActiveState() { }
        public virtual void EnterActiveState() { }
        public virtual void ExitSpawnState() { }
        public virtual void UpdateSpawnState() { }
        public virtual void EnterSpawnState() { }

        public virtual void ExitCurrentState()
        {
            if (state == SpawnState)
                ExitSpawnState();
            else if (state == ActiveState)
                ExitActiveState();
            else if (state == DeadState)
                ExitDeadState();
            else if (state == ExpiredState)
                ExitExpiredState();
        }

        public virtual void SetState(SummonState next)
        {
            state = next;
            if (next == DeadState || next == ExpiredState)
                lifeState = kFinished;
        }

        public bool IsInPlay()
        {
            return state != DeadState && state != ExpiredState;
        }

        public override bool CanAct()
        {
            return IsInPlay();
        }

        // A report never raises health; the shield is always taken, within 0 and its maximum.
        public virtual void ApplyRemoteHealth(int reportedHealth, int reportedShield)
        {
            if (IsInPlay())
            {
                RestartRegenDelay();
                Shield = Mathf.Clamp(reportedShield, 0, maxValue < 0 ? 0 : maxValue);
                int health = reportedHealth < 0 ? 0 : reportedHealth;
                if (health < Health)
                    Health = health;
                if (Health < 1)
                {
                    ExitCurrentState();
                    EnterDeadState();
                }
            }
            Debug.Log(objectName + kHealthLog + Health + kShieldLog + Shield);
            FlowLog.Write(Who + ": health report " + reportedHealth + ", shield " + reportedShield + ": health " + Health + "/" + maxHealth
                          + ", shield " + Shield + "/" + maxValue + (IsInPlay() ? "" : ", out of play"));
        }

        // "summon <index> of <owner's name>", for the flow lines of the events a copy follows.
        public string Who
        {
            get
            {
                string name = owner == null || owner.data == null || owner.data.record == null ? null : owner.data.record.name;
                return "summon " + summonIndex + " of " + (string.IsNullOrEmpty(name) ? "no one" : name);
            }
        }

        // The shield takes the blow first; what it cannot hold reaches health, never below 0.
        public override void TakeDamage(int amount)
        {
            if (!IsInPlay())
                return;
            // Online the damage takes effect when the server's health report comes back.
            if (Online)
            {
                Send(new DamageMessage((byte)typeCode, summonIndex, amount));
                return;
            }
            ApplyDamage(amount);
        }

        // The blow itself: here, or on the owner's device when the server relays it.
        public void ApplyDamage(int amount)
        {
            if (!IsInPlay())
                return;
            RestartRegenDelay();
            int remaining = amount;
            if (Shield > 0)
            {
                int shield = Shield - amount;
                if (shield < 0)
                {
                    remaining = -shield;
                    shield = 0;
                }
                else
                    remaining = 0;
                Shield = shield;
            }
            if (Shield <= 0 && remaining > 0)
                Health = Mathf.Max(Health - remaining, 0);
            Debug.Log(objectName + kHealthLog + Health + kShieldLog + Shield);
            if (Health <= 0)
            {
                ExitCurrentState();
                EnterDeadState();
            }
        }

        // Only a remote copy follows reports: the whole error, spread over the correction frames.
        public virtual void ApplyRemotePosition(Vector3 reported)
        {
            if (isLocal || transform == null)
                return;
            positionCorrection = reported - transform.position;
            correctionStep = 0;
        }

        // A pose report (184): the place as ApplyRemotePosition spreads it, the heading at once.
        public void ApplyRemotePose(Vector3 reported, Vector3 angles)
        {
            if (isLocal || transform == null)
                return;
            ApplyRemotePosition(reported);
            transform.rotation = Quaternion.Euler(angles);
            FlowLog.Write(Who + ": remote pose at " + Place(reported) + ", heading " + Mathf.RoundToInt(angles.y));
        }

        internal static string Place(Vector3 p)
        {
            return p.x.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) + " "
                   + p.z.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture);
        }

        public override void Update(float dt)
        {
            UpdateFrame(dt);
        }

        public override void LateUpdate(float dt)
        {
            LateTick(dt);
        }

        public virtual void LateTick(float dt) { }

        // Must not run before Spawn has entered the first state.
        public virtual void UpdateFrame(float dt)
        {
            if (state != null)
                state.Update(this);
            RegenerateValuePool(dt);
            if (isLocal)
            {
                if (Time.time - spawnTime > lifetime && IsInPlay())
                {
                    ExitCurrentState();
                    EnterExpiredState();
                    if (Online)
                        Send(new TrackedUnitMessage((byte)typeCode, summonIndex));
                }
            }
            else if (transform != null && correctionStep < correctionSteps)
            {
                transform.position = transform.position + positionCorrection / correctionSteps;
                correctionStep += 1;
            }
        }

        protected static bool Online
        {
            get { return GameApp.Instance.netSession.IsOnline() && GameApp.Instance.netClient != null; }
        }

        protected static void Send(NetMessage message)
        {
            if (Online)
                GameApp.Instance.netClient.Send(message);
        }

        // The shield regenerated since the last report; damage never shows in it.
        public override void ReportValuePool()
        {
            if (isLocal)
                Send(new Message176((byte)typeCode, summonIndex, Shield - lastSyncedValue));
            lastSyncedValue = Shield;
        }

        // After a change of place or heading.
        public void SendPose()
        {
            if (isLocal && transform != null && Online)
                Send(new UnitPoseMessage((byte)typeCode, summonIndex, transform.position, transform.rotation.eulerAngles));
        }

        public virtual void DestroyModel()
        {
            if (gameObject != null)
                Object.Destroy(gameObject);
            gameObject = null;
        }

        public virtual void Spawn()
        {
            syncTimer.Start(1f, true);
        }

        public Collider GetHitCollider()
        {
            return hitCollider;
        }

        public virtual string GetPrefabPath()
        {
            return "";
        }

        // The model object of a collider on one of its children.
        public static GameObject GetParentComponent(Component part)
        {
            if (part == null || part.transform.parent == null)
                return null;
            return part.transform.parent.gameObject;
        }

        // Another player's summon whose model a hit-box collider belongs to: the model's name
        // carries the index its owner tracks it by. Null for anything else.
        public static SummonedUnit TrackedSummonOf(Collider part)
        {
            GameObject model = GetParentComponent(part);
            WorldState world = GameApp.Instance.worldState;
            string prefix = GameLiterals.LevelKinds.UnitKeyPrefix;
            int index;
            if (model == null || world == null || !model.name.StartsWith(prefix, System.StringComparison.Ordinal)
                || !int.TryParse(model.name.Substring(prefix.Length), out index))
                return null;
            foreach (Player player in world.players)
            {
                // The world's players may hold the local one, whose summons are her own.
                var summon = player == null || player == world.LocalPlayer ? null : player.FindTrackedUnit(index) as SummonedUnit;
                if (summon != null && summon.gameObject == model)
                    return summon;
            }
            return null;
        }
    }
}
