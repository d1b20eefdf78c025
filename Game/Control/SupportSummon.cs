using TarneEngine;

namespace TarneGame
{
    // Summon kind 1: stands by its owner and supports the players around it: a heal aura, timed
    // records and a kept skill for an allied local player nearby, a slowing record on the enemies
    // within its radius, and on the summoner's copy a periodic blast. The ten ability values go
    // to the remote copies as spawn parameters.
    public class SupportSummon : SummonAlly
    {
        public const string kPrefabPath = "Summons/SupportSummon";
        const string kIdleSound = "summon_idle";
        const string kLog = "summon 1: ";
        const int kHealAchievement = 26;
        const short kKeptSkillKey = 10610;

        public string skillTextA = "", skillTextB = "";
        // Abilities 1, 2, 4 and 5, then the blast.
        public readonly CooldownTimer[] abilityTimers = { new CooldownTimer(), new CooldownTimer(), new CooldownTimer(), new CooldownTimer(), new CooldownTimer() };
        public byte healBasePercent = 1;
        // A heal bonus percent; 0 does not switch the heal off.
        public byte ability1Value;
        public short ability1Range = 10;
        public byte ability2Value;
        public short ability2Range = 10;
        public byte ability3Value;
        public short ability3Range = 10;
        public bool ability3Added;
        public byte ability4Value;
        public short ability4Range = 10;
        public byte ability5Value;
        public short ability5Range;
        // Set at spawn on the summoner's copy only; not sent.
        public byte blastEnabled;
        public short blastRadius;
        bool healedThisFrame;
        // The first heal and the first blast of this summon are flow lines.
        bool healTold, blastTold;

        static readonly int kBlastSightMask = Mask(LayerNumbers.obstacleLayer, LayerNumbers.enemyBodyLayer);
        static readonly int kEnemyMask = Mask(LayerNumbers.enemyBodyLayer);

        public SupportSummon()
        {
            summonKind = 1;
        }

        public override string GetPrefabPath() { return kPrefabPath; }

        public override short GetSpawnParam(int number)
        {
            switch (number)
            {
                case 1: return ability1Value;
                case 2: return ability1Range;
                case 3: return ability2Value;
                case 4: return ability2Range;
                case 5: return ability3Value;
                case 6: return ability3Range;
                case 7: return ability4Value;
                case 8: return ability4Range;
                case 9: return ability5Value;
                case 10: return ability5Range;
                default: return 0;
            }
        }

        public override void ApplySpawnParams(short[] p)
        {
            if (p == null || p.Length < 10)
                return;
            // From the network: a negative value or reach reads as 0, a value above a byte as 255.
            ability1Value = Value(p[0]);
            ability1Range = Reach(p[1]);
            ability2Value = Value(p[2]);
            ability2Range = Reach(p[3]);
            ability3Value = Value(p[4]);
            ability3Range = Reach(p[5]);
            ability4Value = Value(p[6]);
            ability4Range = Reach(p[7]);
            ability5Value = Value(p[8]);
            ability5Range = Reach(p[9]);
        }

        // Kept to a byte: beyond 255 reads as 255, not as its low eight bits.
        static byte Value(short p)
        {
            return p < 0 ? (byte)0 : p > byte.MaxValue ? byte.MaxValue : (byte)p;
        }

        static short Reach(short p)
        {
            return p < 0 ? (short)0 : p;
        }

        public override void Spawn()
        {
            base.Spawn();
            if (owner != null)
                owner.TrackUnit(unitId, this);
            EnsureNavAgent();
            SkillConfig record;
            if (GameConfig.Instance.skills.TryGetValue(10601, out record))
                skillTextA = record.texts[0] ?? "";
            if (GameConfig.Instance.skills.TryGetValue(10671, out record))
                skillTextB = record.texts[0] ?? "";
        }

        public override void EnterSpawnState()
        {
            SetState(SpawnState);
            if (isLocal)
                ReadOwnerSkills();
            ability3Added = false;
        }

        void ReadOwnerSkills()
        {
            PlayerUi skills = OwnerSkills;
            if (skills == null)
                return;
            foreach (PlayerSkill s in skills.activeSkills)
            {
                switch (s.skillId)
                {
                    case 1055:
                        ability1Value = (byte)Mathf.CeilToInt(s.floatB * 100f);
                        Debug.Log(kLog + s.floatB + " heal bonus " + ability1Value);
                        ability1Range = s.value16;
                        break;
                    case 1061:
                        ability3Value = (byte)Whole(s.floatB * 100f);
                        ability3Range = s.value16;
                        break;
                    case 1063:
                    {
                        SkillConfig record;
                        if (GameConfig.Instance.skills.TryGetValue(SkillConfig.Key(s.skillId, s.level), out record))
                            ability4Value = (byte)Mathf.CeilToInt(new PassiveSkill(record.passiveKey).effectAmount * 100f);
                        ability4Range = s.value16;
                        break;
                    }
                    case 1068:
                        blastEnabled = (byte)Whole(s.floatB * 100f);
                        blastRadius = s.value16;
                        Debug.Log(kLog + "blast " + blastEnabled + " radius " + blastRadius);
                        break;
                }
            }
            foreach (PlayerSkill s in skills.passiveSkills)
            {
                var p = s as PassiveSkill;
                if (p == null)
                    continue;
                if (p.skillId == 1060)
                {
                    ability2Value = (byte)Whole(p.effectValue);
                    ability2Range = p.value16;
                }
                else if (p.skillId == 1067)
                {
                    ability5Value = (byte)Whole(p.effectValue);
                    ability5Range = p.value16;
                }
            }
        }

        // Active from the first frame.
        public override void UpdateSpawnState()
        {
            ExitSpawnState();
            EnterActiveState();
        }

        public override void EnterActiveState()
        {
            SetState(ActiveState);
            foreach (CooldownTimer t in abilityTimers)
                t.Start(1f, true);
        }

        public override void UpdateActiveState()
        {
            PlaySound3(kIdleSound);
            UpdateAbilities();
        }

        public override void ExitActiveState()
        {
            if (owner != null)
                owner.UntrackUnit(unitId);
        }

        public void UpdateAbilities()
        {
            healedThisFrame = false;
            WorldState world = GameApp.Instance.worldState;
            LocalHero p = world == null ? null : world.LocalPlayer;
            if (p != null && p.transform != null && transform != null)
            {
                float d = (p.transform.position - transform.position).magnitude;
                Heal(p, d);
                TimedRecord(p, 1, isAlly && ability2Value != 0 && d < ability2Range, 10600, 20, ability2Value, skillTextA, false);
                KeptSkill(p, isAlly && ability3Value != 0 && d < ability3Range);
                TimedRecord(p, 3, isAlly && ability5Value != 0 && d < ability5Range, 10670, 8, ability5Value, skillTextB, true);
            }
            AreaRecord();
            if (isLocal && blastEnabled != 0 && abilityTimers[4].IsReady())
            {
                abilityTimers[4].Restart();
                Blast();
                if (!blastTold)
                {
                    blastTold = true;
                    FlowLog.Write(kLog + "blast within " + blastRadius + " m");
                }
            }
            if (isLocal && healedThisFrame)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kHealAchievement, 3).SetAmount(1 + CountPlayersNear(ability1Range)));
        }

        int CountPlayersNear(float reach)
        {
            WorldState world = GameApp.Instance.worldState;
            int n = 0;
            if (world == null || transform == null)
                return n;
            foreach (Player player in world.players)
                if (player != null && player.transform != null && (player.transform.position - transform.position).magnitude < reach)
                    ++n;
            return n;
        }

        // The aura shows on every frame of the gate that finds it gone; the heal comes once a second.
        void Heal(LocalHero p, float d)
        {
            if (isAlly && p.CanBeHealed() && d < ability1Range)
            {
                if (p.auraEffect == null)
                {
                    p.auraEffect = UIEffectLibrary.Instance.PlaceEffectOnPlayer();
                    p.auraKept = false;
                }
                if (!abilityTimers[0].IsReady())
                    return;
                abilityTimers[0].Restart();
                int before = p.Health;
                p.Reset((healBasePercent + ability1Value) * p.maxHealth * 0.01f);
                healedThisFrame = true;
                if (!healTold)
                {
                    healTold = true;
                    FlowLog.Write(kLog + "healed the hero: health " + before + " -> " + p.Health + " of " + p.maxHealth);
                }
                return;
            }
            abilityTimers[0].Start(1f, false);
            if (p.auraEffect != null && !p.auraKept)
                p.DestroyAttachment();
        }

        void TimedRecord(LocalHero p, int timer, bool gate, short key, int stat, byte value, string text, bool sources)
        {
            // Switched off: its timer is never asked.
            if (value == 0)
                return;
            if (!gate)
            {
                abilityTimers[timer].Start(1f, false);
                return;
            }
            if (!abilityTimers[timer].IsReady())
                return;
            abilityTimers[timer].Restart();
            PassiveSkill record = StatusRecord(key, 1f, stat, 1, value, text);
            if (!sources)
                record.sources.Clear();
            p.skillBar.AddSkillObject(record);
            record.StampUse();
        }

        void KeptSkill(LocalHero p, bool gate)
        {
            if (gate && !ability3Added)
            {
                var skill = new ActiveSkill { configKey = kKeptSkillKey, slot = 5, value16 = 4, floatA = ability3Value * 0.01f };
                p.skillBar.AddSkillObject(skill);
                ability3Added = true;
                FlowLog.Write(kLog + "ward skill on the hero");
            }
            else if (!gate && ability3Added)
            {
                p.skillBar.RemoveSkill(kKeptSkillKey);
                ability3Added = false;
                FlowLog.Write(kLog + "ward skill off the hero");
            }
        }

        const short kAreaRecordKey = 10630;
        // What a 192 names as the area record's source.
        const short kAreaRecordSource = 1063;
        const byte kBlastSource = 2;

        // One record, shared by every enemy it reaches in the tick; in versus play the summoner's
        // copy sends it to each opponent in reach instead.
        void AreaRecord()
        {
            if (ability4Value == 0 || !abilityTimers[2].IsReady() || transform == null)
                return;
            abilityTimers[2].Restart();
            if (isLocal && VersusSession)
            {
                WorldState world = GameApp.Instance.worldState;
                if (world == null)
                    return;
                PassiveSkill sent = StatusRecord(kAreaRecordKey, 5f, 19, 1, ability4Value, "");
                foreach (Player player in world.players)
                {
                    if (!IsOpponent(player) || !player.CanAct() || player.gameObject == null)
                        continue;
                    if ((player.transform.position - transform.position).magnitude >= ability4Range)
                        continue;
                    Send(UnitReportMessage.ForRecord(player.playerId, sent, kAreaRecordSource));
                    if (!areaRecordTold)
                    {
                        areaRecordTold = true;
                        FlowLog.Write(kLog + "slow " + ability4Value + " % sent for player " + player.playerId);
                    }
                }
                return;
            }
            LevelContext context = levelContext ?? GameApp.Instance.levelContext;
            if (context == null)
                return;
            PassiveSkill record = StatusRecord(kAreaRecordKey, 5f, 19, 1, -ability4Value, "");
            int reached = 0;
            foreach (Enemy enemy in context.enemies.Values)
            {
                if (enemy == null || !enemy.CanAct() || enemy.gameObject == null)
                    continue;
                if ((enemy.transform.position - transform.position).magnitude >= ability4Range)
                    continue;
                enemy.skillContainer.AddSkillObject(record);
                record.StampUse();
                Debug.Log(kLog + "slow " + ability4Value + " on " + enemy.unitName);
                ++reached;
            }
            // Once a summon: the tick repeats every 5 s while foes stay near.
            if (reached > 0 && !areaRecordTold)
            {
                areaRecordTold = true;
                FlowLog.Write(kLog + "slows " + reached + " foes by " + ability4Value + " %");
            }
        }

        bool areaRecordTold;

        // 3 % of the target's maxima, between 1 and 200.
        public static int BlastDamage(GameUnit target)
        {
            int damage = Mathf.CeilToInt((target.maxValue + target.maxHealth) * 0.03f);
            return damage > 199 ? 200 : damage < 2 ? 1 : damage;
        }

        public void Blast()
        {
            Debug.Log(kLog + "blast radius " + blastRadius + " enabled " + blastEnabled);
            if (transform == null)
                return;
            if (VersusSession)
            {
                BlastOpponents();
                return;
            }
            Vector3 centre = transform.position;
            foreach (Collider c in Physics.OverlapSphere(centre, blastRadius, kEnemyMask))
            {
                if (!ClearLine(centre, c.transform.position, kBlastSightMask, LayerNumbers.enemyBodyLayer, LayerNumbers.enemyBodyLayer))
                    continue;
                Enemy enemy = EnemyOfCollider(c);
                if (enemy == null)
                    continue;
                int damage = BlastDamage(enemy);
                enemy.TakeHit(BlastHit(damage, enemy.transform.position + Vector3.up * 2f));
                TellHit(kLog + "blast", enemy, damage);
            }
        }

        HitReport BlastHit(int damage, Vector3 point)
        {
            return new HitReport {
                Amount = damage,
                FromWeapon = false,
                attackerLevelB = level,
                AttackerValue = level,
                damageType = 2,
                Point = point,
            };
        }

        // Every opponent and every opponent's summon in sight within the radius takes 3 % of its
        // maxima, by message.
        void BlastOpponents()
        {
            WorldState world = GameApp.Instance.worldState;
            if (world == null)
                return;
            Vector3 centre = transform.position;
            foreach (Player player in world.players)
            {
                if (!IsOpponent(player) || player.transform == null)
                    continue;
                if (!InBlast(centre, player.transform.position + Vector3.up, blastRadius, kPlayerSightMask, kPlayerLayer))
                    continue;
                HitReport hit = BlastHit(BlastDamage(player), player.transform.position);
                SendPlayerHit(player, hit, kBlastSource);
                TellHit(kLog + "blast", player, hit.Amount);
            }
            FindOpponentSummonsInBlast(centre, blastRadius);
            for (int i = 0; i < s_BlastSummons.Count; ++i)
            {
                int damage = BlastDamage(s_BlastSummons[i]);
                SendSummonHit(s_BlastSummons[i], damage);
                TellHit(kLog + "blast", s_BlastSummons[i], damage);
            }
        }


        public override void EnterDeadState() { End(DeadState); }
        public override void EnterExpiredState() { End(ExpiredState); }

        void End(SummonState final)
        {
            SetState(final);
            PlaceEffect(RangedSummon.kEndEffect);
            WorldState world = GameApp.Instance.worldState;
            LocalHero p = world == null ? null : world.LocalPlayer;
            if (p != null && p.auraEffect != null && !p.auraKept)
                p.DestroyAttachment();
            FlowLog.Write(kLog + (final == DeadState ? "dead" : "expired"));
        }

        public override void UpdateDeadState() { LeaveLevel(); }
        public override void UpdateExpiredState() { LeaveLevel(); }
    }
}
