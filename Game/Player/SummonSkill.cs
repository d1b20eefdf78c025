using TarneEngine;

namespace TarneGame
{
    // The button skill that calls a companion in front of the player: the space 3 m ahead must
    // be free and have ground. Its record's first value is the summon kind, its second the
    // lifetime in seconds.
    public class SummonSkill : ActiveSkill
    {
        const string kLog = "summon skill: ";
        public const string kNoRoomKey = "summon.noroom";
        const float kAhead = 3f;
        const int kTrapAchievement = 10;

        static readonly int kWallMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.enemyBodyLayer
            | 1 << LayerNumbers.unitLayer | 1 << LayerNumbers.remotePlayerLayer;
        static readonly int kGroundMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;

        public float summonLifetime;
        public float secondValue;
        // 0 ranged, 1 support, 2 trap.
        public int unitKind;

        public float SummonLifetime { get { return summonLifetime; } set { summonLifetime = value; } }
        public float SecondValue { get { return secondValue; } set { secondValue = value; } }
        public int UnitKind { get { return unitKind; } set { unitKind = value; } }

        public override void Configure(SkillConfig record)
        {
            base.Configure(record);
            unitKind = record.values[1];
            summonLifetime = record.values[2];
        }

        // The summoned unit of the last activation; none after a refusal.
        public SummonAlly lastSummon;

        public override void Activate(GameUnit unit)
        {
            lastSummon = null;
            if (!CanActivate(unit))
                return;
            if (effectCode == PlayerUi.kSummonEffectCode)
            {
                Debug.Log(kLog + "kind " + unitKind);
                WorldState world = GameApp.Instance.worldState;
                Player p = world == null ? null : world.LocalPlayer;
                if (p == null || p.transform == null)
                    return;
                Vector3 at = p.transform.position;
                Vector3 f = p.transform.forward;
                if (!HasRoom(at, f))
                {
                    UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(kNoRoomKey));
                    return;
                }
                SummonAlly summon = Create((byte)unitKind);
                if (summon == null)
                    return;
                LevelContext context = GameApp.Instance.levelContext;
                summon.SummonIndex = context == null ? (byte)0 : context.ReportUnitsOnline();
                summon.Level = (byte)GameApp.Instance.playerData.record.level;
                summon.Lifetime = summonLifetime;
                summon.maxHealth = summon.Level * 200;
                summon.Health = summon.maxHealth;
                summon.MaxShield = summon.Level * 200;
                summon.ValuePool = summon.MaxShield;
                summon.valueRegen = 20;
                summon.IsLocal = true;
                summon.SetOwner(p);
                summon.SpawnPosition = p.transform.position + kAhead * p.transform.forward;
                summon.SpawnRotation = Quaternion.LookRotation(p.transform.forward);
                if (unitKind == 2)
                    AlignToGround(summon);
                summon.Spawn();
                lastSummon = summon;
                NetSessionState session = GameApp.Instance.netSession;
                if (session.IsOnline() && GameApp.Instance.netClient != null && summon.transform != null)
                    GameApp.Instance.netClient.Send(new UnitSnapshotMessage((byte)summon.TypeCode, summon.SummonIndex, summon.Level,
                        (byte)summon.summonKind, summon.transform.position, summon.transform.rotation.eulerAngles, summon.GetSpawnParams()));
                Debug.Log(kLog + summon.ObjectName + " lasts " + summon.Lifetime + " s");
                FlowLog.Write("summon " + unitKind + " placed");
            }
            if (unitKind == 2)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kTrapAchievement, 3).SetAmount(0, 1));
            lastUseTime = Time.time;
        }

        // No wall within 3 m ahead, and ground of the ground layer at most 3 m below a point 2 m
        // above the place.
        public static bool HasRoom(Vector3 at, Vector3 forward)
        {
            if (Physics.RaycastAll(at, forward, kAhead, kWallMask).Length > 0)
                return false;
            RaycastHit ground;
            if (!Physics.Raycast(at + kAhead * forward + Vector3.up * 2f, Vector3.down, out ground, 5f, kGroundMask))
                return false;
            return ground.collider.gameObject.layer != LayerNumbers.obstacleLayer;
        }

        public static SummonAlly Create(byte kind)
        {
            switch (kind)
            {
                case 0: return new RangedSummon();
                case 1: return new SupportSummon();
                case 2: return new TrapSummon();
                default: return null;
            }
        }

        static void AlignToGround(SummonAlly summon)
        {
            RaycastHit hit;
            if (!Physics.Raycast(summon.SpawnPosition + Vector3.up * 2f, Vector3.down, out hit, 10f, 1 << LayerNumbers.groundLayer))
                return;
            summon.SpawnPosition = hit.point;
            summon.SpawnRotation = Quaternion.FromToRotation(Vector3.up, hit.normal);
        }
    }
}
