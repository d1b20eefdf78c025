using TarneEngine;

namespace TarneGame
{
    // Summon kind 2: placed by its owner, it checks once a second for opponents within its trigger
    // range (the level's enemies, or in versus play the other players); the first check that finds
    // one puts a slowing record on each found, bursts with area damage when the owner learned it,
    // and expires. Its strength, duration, range and
    // burst are fixed defaults raised by the owner's skills.
    public class TrapSummon : SummonAlly
    {
        public const string kPrefabPath = "Summons/TrapSummon";
        public const string kHiddenChild = "Glow";
        public const string kBurstEffect = "Summons/TrapBurst";
        const string kLog = "summon 2: ";
        const short kRecordKey = 10770;
        const int kTrapAchievement = 15;

        static readonly int kEnemyMask = Mask(LayerNumbers.enemyBodyLayer);
        static readonly int kSightMask = Mask(LayerNumbers.obstacleLayer, LayerNumbers.enemyBodyLayer);

        public readonly CooldownTimer triggerTimer = new CooldownTimer();
        // Percent.
        public byte effectStrength = 40;
        public byte effectStrengthBonus;
        // Metres.
        public short triggerRange = 5;
        // Seconds.
        public short effectDuration = 10;
        public short effectDurationBonus;
        // Percent of the local player's throw power; 0: no burst.
        public byte burstPercent;
        public short burstRadius = 10;

        public TrapSummon()
        {
            summonKind = 2;
        }

        public override string GetPrefabPath() { return kPrefabPath; }

        public override short GetSpawnParam(int number)
        {
            return number == 1 ? (short)maxHealth : number == 2 ? (short)maxValue : (short)0;
        }

        // An opponent's trap is hidden from this device. From the network: a negative health or
        // shield reads as 0, as the server reads it.
        public override void ApplySpawnParams(short[] p)
        {
            if (p == null || p.Length < 2)
                return;
            maxHealth = Mathf.Max(0, p[0]);
            Health = maxHealth;
            maxValue = Mathf.Max(0, p[1]);
            ValuePool = maxValue;
            if (isAlly || gameObject == null)
                return;
            if (gameObject.renderer != null)
                gameObject.renderer.enabled = false;
            Transform hidden = transform.Find(kHiddenChild);
            if (hidden != null)
                hidden.gameObject.SetActive(false);
        }

        public override void Spawn()
        {
            base.Spawn();
            if (owner != null)
                owner.TrackUnit(unitId, this);
        }

        public override void EnterSpawnState()
        {
            SetState(SpawnState);
            if (!isLocal)
                return;
            PlayerUi skills = OwnerSkills;
            if (skills == null)
                return;
            foreach (PlayerSkill s in skills.activeSkills)
            {
                if (s.skillId == 1077)
                    effectDurationBonus = (short)Mathf.CeilToInt(s.floatA);
                else if (s.skillId == 1084)
                    effectStrengthBonus = (byte)Mathf.CeilToInt(s.floatA);
                else if (s.skillId == 1088)
                {
                    burstPercent = (byte)Mathf.CeilToInt(s.floatB * 100f);
                    burstRadius = s.value16;
                    Debug.Log(kLog + "burst " + burstPercent + " radius " + burstRadius);
                }
            }
            foreach (PlayerSkill s in skills.passiveSkills)
                if (s.skillId == 1072)
                {
                    triggerRange = s.value16;
                    Debug.Log(kLog + "range " + triggerRange);
                }
        }

        public override void UpdateSpawnState()
        {
            ExitSpawnState();
            EnterActiveState();
        }

        public override void EnterActiveState()
        {
            SetState(ActiveState);
            triggerTimer.Start(1f, true);
        }

        // The enemy form of the record: a slow of the whole strength.
        public PassiveSkill EnemyRecord()
        {
            PassiveSkill record = StatusRecord(kRecordKey, effectDuration + effectDurationBonus, 19, 1, -(effectStrength + effectStrengthBonus), "");
            record.sources.Clear();
            return record;
        }

        // The player form: a modifier of the whole strength, which the player's device applies.
        public PassiveSkill PlayerRecord()
        {
            PassiveSkill record = EnemyRecord();
            record.effectType = kModifierEffect;
            record.effectValue = effectStrength + effectStrengthBonus;
            return record;
        }

        const int kModifierEffect = 8;
        // What a 192 names as the trap's record's source.
        const short kRecordSource = 1003;
        const byte kBurstSource = 3;

        public override void UpdateActiveState()
        {
            if (!isLocal || effectStrength <= 0 || !triggerTimer.IsReady() || transform == null)
                return;
            triggerTimer.Restart();
            bool hit = VersusSession ? TriggerOnOpponents() : TriggerOnEnemies();
            if (burstPercent > 0 && hit)
            {
                PlaceBurstEffect();
                Burst();
            }
            if (hit)
            {
                FlowLog.Write(kLog + "triggered");
                EnterExpiredState();
            }
        }

        // Each opponent closer than the trigger range gets the record by message; the trap's end
        // goes to the others with each.
        bool TriggerOnOpponents()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return false;
            bool hit = false;
            foreach (Player player in world.players)
            {
                if (!IsOpponent(player) || !player.CanAct() || player.gameObject == null)
                    continue;
                if ((player.transform.position - transform.position).magnitude >= triggerRange)
                    continue;
                Send(UnitReportMessage.ForRecord(player.playerId, PlayerRecord(), kRecordSource));
                if (!hit)
                    FlowLog.Write(kLog + "record on player " + player.playerId + ", sent to the server");
                hit = true;
                Send(new TrackedUnitMessage((byte)typeCode, summonIndex));
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kTrapAchievement, 3).SetAmount(1));
            }
            return hit;
        }

        // Each enemy in sight within the trigger range gets its own record; in co-op the server
        // and the other devices hear of the trap's end and of each record.
        bool TriggerOnEnemies()
        {
            bool hit = false, told = false;
            bool coop = Online && GameApp.Instance.netSession.IsCoopMode();
            Vector3 centre = transform.position;
            foreach (Collider c in Physics.OverlapSphere(centre, triggerRange, kEnemyMask))
            {
                if (!ClearLine(centre, c.transform.position, kSightMask, LayerNumbers.enemyBodyLayer, LayerNumbers.enemyBodyLayer))
                    continue;
                Enemy enemy = EnemyOfCollider(c);
                if (enemy == null)
                    continue;
                PassiveSkill record = EnemyRecord();
                enemy.skillContainer.AddSkillObject(record);
                record.StampUse();
                hit = true;
                Debug.Log(kLog + "record " + record.effectType + " " + record.effectValue + " on " + enemy.unitName);
                if (coop)
                {
                    if (!told)
                        FlowLog.Write(kLog + "its end and records sent to the server");
                    told = true;
                    Send(new TrackedUnitMessage((byte)typeCode, summonIndex));
                    // The value's low eight bits: -40 goes as 216.
                    Send(new Message182(enemy.GroupId, enemy.memberIndex, record.configKey, (short)(record.cooldown * 10f),
                                        unchecked((byte)(int)record.effectValue)));
                }
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kTrapAchievement, 3).SetAmount(1));
            }
            return hit;
        }

        void PlaceBurstEffect()
        {
            var prefab = Resources.Load(kBurstEffect) as GameObject;
            if (prefab != null && transform != null)
                Object.Instantiate(prefab, transform.position + Vector3.up * 0.5f, Quaternion.identity);
        }

        // The burst's damage: the local player's throw power in percent.
        public int BurstDamage()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero local = world == null ? null : world.LocalPlayer;
            int power = local == null ? 0 : local.GetThrowPower();
            return Mathf.CeilToInt(power * burstPercent * 0.01f);
        }

        // A player at distance d of the burst's centre takes the damage times 1 - 2 d / (3 r).
        public static int Falloff(int damage, float distance, float radius)
        {
            return Mathf.CeilToInt(damage * (1f - 2f * distance / (3f * radius)));
        }

        HitReport BurstHit(int damage)
        {
            return new HitReport {
                Amount = damage,
                attackerLevelB = level,
                AttackerValue = level,
            };
        }

        // Offline and in co-op every enemy in sight within the radius takes the whole damage; in
        // versus play each opponent and opponent's summon in sight takes it by its falloff, by message.
        public void Burst()
        {
            int damage = BurstDamage();
            Debug.Log(kLog + "burst damage " + damage);
            if (transform == null)
                return;
            Vector3 centre = transform.position;
            if (VersusSession)
            {
                BurstOnOpponents(centre, damage);
                return;
            }
            foreach (Collider c in Physics.OverlapSphere(centre, burstRadius, kEnemyMask))
            {
                if (!ClearLine(centre, c.transform.position, kSightMask, LayerNumbers.enemyBodyLayer, LayerNumbers.enemyBodyLayer))
                    continue;
                Enemy enemy = EnemyOfCollider(c);
                if (enemy == null)
                    continue;
                HitReport hit = BurstHit(damage);
                hit.Point = enemy.transform.position + Vector3.up * 2f;
                enemy.TakeHit(hit);
                TellHit(kLog + "burst", enemy, damage);
            }
        }

        void BurstOnOpponents(Vector3 centre, int damage)
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            Weapon weapon = owner == null ? null : owner.currentWeapon;
            foreach (Player player in world.players)
            {
                if (!IsOpponent(player) || player.transform == null)
                    continue;
                Vector3 point = player.transform.position + Vector3.up;
                if (!InBlast(centre, point, burstRadius, kPlayerSightMask, kPlayerLayer))
                    continue;
                HitReport hit = BurstHit(Falloff(damage, (point - centre).magnitude, burstRadius));
                if (weapon != null)
                    weapon.ApplyElement(hit, player, true);
                SendPlayerHit(player, hit, kBurstSource);
                TellHit(kLog + "burst", player, hit.Amount);
            }
            FindOpponentSummonsInBlast(centre, burstRadius);
            for (int i = 0; i < s_BlastSummons.Count; ++i)
            {
                int share = Falloff(damage, s_BlastDistances[i], burstRadius);
                SendSummonHit(s_BlastSummons[i], share);
                TellHit(kLog + "burst", s_BlastSummons[i], share);
            }
        }

        public override void EnterDeadState()
        {
            SetState(DeadState);
            FlowLog.Write(kLog + "dead");
        }

        public override void EnterExpiredState()
        {
            SetState(ExpiredState);
            PlaceBurstEffect();
            FlowLog.Write(kLog + "expired");
        }

        public override void UpdateDeadState() { LeaveLevel(); }
        public override void UpdateExpiredState() { LeaveLevel(); }
    }
}
