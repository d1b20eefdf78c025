using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A player's skills: made from the skill records, a higher level replacing a lower one, fired
    // when health, the value pool, a weapon or a game event crosses their trigger; and the timed
    // effects, which run at every stat recomputation until they expire.
    public class PlayerSkillSet
    {
        const string kLog = "skills: ";
        const short kHasteEffect = 31076;
        const short kProgressEffect = 31001;
        const int kSkillAchievement = 25;
        const int kWeaponKindX4 = 5;

        public Player owner;
        // Trigger kind 0.
        public readonly List<TriggeredSkill> passiveSkills = new List<TriggeredSkill>();
        public readonly List<TriggeredSkill> triggeredSkills = new List<TriggeredSkill>();
        public readonly List<TimedEffect> timedEffects = new List<TimedEffect>();
        // Armour is whole until its first report: from 0 the first fall, however deep, would
        // cross no threshold.
        public int lastValuePool = int.MaxValue;
        public float lastValueRatio = 1f;
        public int lastHealth;
        public float lastHealthRatio;

        public List<TriggeredSkill> PassiveSkills { get { return passiveSkills; } }
        public List<TriggeredSkill> TriggeredSkills { get { return triggeredSkills; } }
        public List<TimedEffect> TimedEffects { get { return timedEffects; } }

        public void Bind(Player player)
        {
            owner = player;
            if (player == null || !player.IsLocalPlayer())
                return;
            EquipmentSet equipment = GameApp.Instance.playerData.equipmentSet;
            if (equipment == null)
                return;
            equipment.Prepare();
            CreateSkill(equipment.SelectBaseSkill(-1, -1, -1), 1);
            foreach (EquipmentSet.SlotEntry slot in equipment.slots)
                slot.AddSkillsTo(this);
            if (equipment.extraSkillId != 0 && equipment.extraSkillLevel > 0)
                CreateSkill(equipment.extraSkillId, equipment.extraSkillLevel);
        }

        // A level of 10 or more would form the key of the next id's level 0.
        public void CreateSkill(short skillId, int level)
        {
            Debug.Log(kLog + "create " + skillId + " level " + level);
            if (level < 0 || level > 9)
            {
                Debug.LogError(kLog + "skill " + skillId + ": level " + level + " outside 0-9");
                return;
            }
            SkillConfig record;
            if (!GameConfig.Instance.skills.TryGetValue(SkillConfig.Key(skillId, level), out record))
                return;
            SkillBase skill = Make(record);
            if (skill == null)
                return;
            skill.id = skillId;
            skill.Init(record);
            AttachEffect(skill, record);
            var triggered = skill as TriggeredSkill;
            bool kept = triggered == null || Kept(record.values[0], triggered.triggerKind);
            if (record.values[0] == 10)
                Debug.Log(kLog + "applied " + record.name);
            if (kept)
                AddSkill(skill);
            else
                skill.Activate(owner);
        }

        static bool Kept(int type, int triggerKind)
        {
            switch (type)
            {
                case 8: case 9: case 13: return triggerKind == 10;
                case 10: case 15: return false;
                default: return true;
            }
        }

        // The class of each skill type and how the record fills it; null for 7 and outside 1-17.
        static SkillBase Make(SkillConfig r)
        {
            int type = r.values[0];
            int a = r.values[1], b = r.values[2];
            short d = (short)r.values[5];
            float cd = r.cooldown;
            switch (type)
            {
                case 1:
                    return new TimedEffect {
                        effectType = 1, modifierKind = a % 100, modifierMode = a / 100, modifierAmount = b,
                        triggerKind = r.triggerKind, threshold = r.triggerThreshold, keep = 1,
                    };
                case 2:
                {
                    var s = Triggered(new TriggeredSkillKind2 { flag = (byte)a, amount = b, baseAmount = b }, r, 2, cd);
                    s.triggerKind = 0;
                    return s;
                }
                case 3:
                    return Triggered(new TriggeredSkillKind1 { amount = (short)b, baseAmount = (short)b }, r, 1, cd);
                case 4: return Triggered(new TriggeredSkillKind3 { count = a / 100000, param1 = (float)(a % 100000 * 0.01), param2 = b % 100000 }, r, 3, cd);
                case 5: return Triggered(new TriggeredSkill { param1 = (float)(a * 0.01), param2 = b }, r, 0, cd);
                case 6: return Triggered(new TriggeredSkill { param1 = a, param2 = b }, r, 7, cd);
                case 8: return Triggered(new TriggeredSkill { param1 = a, param2 = b }, r, 11, 0f);
                case 9: return Triggered(new TriggeredSkill { param1 = a, param2 = b }, r, 12, 0f);
                case 10: return Triggered(new TriggeredSkill { param1 = a, param2 = b }, r, 13, 0f);
                case 11: return Triggered(new TriggeredSkill { param1 = (float)(a * 0.01), param2 = b }, r, 5, cd);
                case 12: return Triggered(new TriggeredSkillKind6 { param1 = a, param2 = b }, r, 6, cd);
                case 13: return Triggered(new TriggeredSkill { param1 = a, param2 = b }, r, 8, 0f);
                case 14: return Triggered(new TriggeredSkillKind9 { param1 = a, param2 = b }, r, 9, cd);
                case 15: return Triggered(new TriggeredSkill { param1 = a }, r, 10, 0f);
                case 16:
                    return Triggered(new TriggeredSkillKind14 { param1 = (float)(a * 0.01), param2 = b, extraAmount = d, baseExtraAmount = d }, r, 14, cd);
                case 17:
                    return Triggered(new TriggeredSkillKind15 { param1 = new TimedEffect((short)a).packedPercent, param2 = (short)b }, r, 15, cd);
                default:
                    return null;
            }
        }

        // Types 3 and 16 carry a timed effect of the buff record A (C), which shares the skill's
        // parameter list: built once Init has made that list.
        static void AttachEffect(SkillBase skill, SkillConfig r)
        {
            var kind1 = skill as TriggeredSkillKind1;
            if (kind1 != null && r.values[0] == 3)
                kind1.AddTimedEffect(new TimedEffect((short)r.values[1]) { parameters = kind1.parameters, extraValue = kind1.extraValue });
            var kind14 = skill as TriggeredSkillKind14;
            if (kind14 != null)
                kind14.AddTimedEffect(new TimedEffect((short)r.values[4]) { parameters = kind14.parameters, extraValue = kind14.extraValue });
        }

        static T Triggered<T>(T skill, SkillConfig r, int effectKind, float cooldown) where T : TriggeredSkill
        {
            skill.lastUseTime = -9999f;
            skill.triggerKind = r.triggerKind;
            skill.threshold = r.triggerThreshold;
            skill.effectKind = effectKind;
            skill.cooldown = cooldown;
            skill.baseCooldown = cooldown;
            return skill;
        }

        // A same-id skill of a higher level keeps the new one out; every one of equal or lower level
        // goes, even when another blocks.
        public void AddSkill(SkillBase skill)
        {
            if (skill.IsTriggered())
            {
                var triggered = (TriggeredSkill)skill;
                AddTo(triggered.triggerKind == 0 ? passiveSkills : triggeredSkills, triggered);
            }
            else
                AddTo(timedEffects, (TimedEffect)skill);
        }

        public static void AddTo<T>(List<T> list, T skill) where T : SkillBase
        {
            bool refused = false;
            for (int i = 0; i < list.Count; ++i)
            {
                if (list[i].id != skill.id)
                    continue;
                if (list[i].level > skill.level)
                    refused = true;
                else
                    list.RemoveAt(i--);
            }
            if (!refused)
                list.Add(skill);
        }

        public bool HoldsEffect(TimedEffect effect)
        {
            return timedEffects.Contains(effect);
        }

        // Each effect the set does not hold yet joins it, and every one is stamped.
        public static void GiveEffects(PlayerSkillSet set, List<TimedEffect> effects, bool log)
        {
            foreach (TimedEffect effect in effects)
            {
                if (!set.HoldsEffect(effect))
                {
                    set.AddSkill(effect);
                    if (log)
                        Debug.Log(kLog + "effect " + effect.id + " on");
                }
                effect.Stamp();
            }
        }

        public T FindPassive<T>(short skillId) where T : TriggeredSkill
        {
            foreach (TriggeredSkill skill in passiveSkills)
                if (skill.id == skillId && skill is T)
                    return (T)skill;
            return null;
        }

        // A percent threshold as the float nearest to it: the callers' ratios are float quotients
        // (30 / 100f), which threshold x 0.01f misses by a unit in the last place.
        static float RatioOf(short percent)
        {
            return (float)(percent / 100.0);
        }

        public void OnHealthChanged(int health, float ratio)
        {
            foreach (TriggeredSkill skill in triggeredSkills)
            {
                if (skill.triggerKind == 2 && lastHealth > skill.threshold && health <= skill.threshold ||
                    skill.triggerKind == 1 && RatioOf(skill.threshold) < lastHealthRatio && ratio <= RatioOf(skill.threshold))
                    skill.Activate(owner);
            }
            lastHealth = health;
            lastHealthRatio = ratio;
        }

        public void OnValuePoolChanged(int value, float ratio)
        {
            foreach (TriggeredSkill skill in triggeredSkills)
            {
                if (skill.triggerKind == 4 && lastValuePool > skill.threshold && value <= skill.threshold ||
                    skill.triggerKind == 3 && RatioOf(skill.threshold) < lastValueRatio && ratio <= RatioOf(skill.threshold))
                    skill.Activate(owner);
            }
            lastValuePool = value;
            lastValueRatio = ratio;
        }

        // Trigger kind 0 is always on: a passive skill with a cooldown fires whenever it is ready
        // and has something to do (Regeneration heals every few seconds while the hero is hurt). One
        // without a cooldown would fire every frame; it waits for the other Parts' calls instead.
        // The hero calls this only while he can act.
        public void TickAlwaysOn()
        {
            for (int i = 0; i < passiveSkills.Count; ++i)
            {
                TriggeredSkill skill = passiveSkills[i];
                if (skill.cooldown > 0f && skill.IsReady() && skill.HasWork(owner))
                    skill.Activate(owner);
            }
        }

        public void FireKind5(object argument)
        {
            FireKind(5, argument);
        }

        public void FireKind6(object argument)
        {
            FireKind(6, argument);
        }

        void FireKind(int kind, object argument)
        {
            foreach (TriggeredSkill skill in triggeredSkills)
                if (skill.triggerKind == kind)
                    skill.Activate(argument);
        }

        public void FireWeaponAttack(Player player, int weaponType, Vector3 position)
        {
            Debug.Log(kLog + triggeredSkills.Count + " triggered");
            foreach (TriggeredSkill skill in triggeredSkills)
            {
                if (skill.triggerKind != 8)
                    continue;
                Debug.Log(kLog + "weapon attack trigger " + skill.triggerKind);
                if (skill.MatchesWeapon(weaponType))
                    skill.ActivateAt(player, position);
            }
        }

        public void FireWeaponEvent(Player player, int weaponType, object target)
        {
            foreach (TriggeredSkill skill in triggeredSkills)
            {
                if (skill.triggerKind != 9 || !skill.MatchesWeapon(weaponType))
                    continue;
                var kind1 = skill as TriggeredSkillKind1;
                if (kind1 != null)
                {
                    Debug.Log(kLog + "weapon event " + skill.id);
                    kind1.ActivateOn(player, target);
                }
                else
                    skill.Activate(player);
            }
        }

        public void UpdateTimedEffects()
        {
            RemoveExpiredEffects();
            for (int i = 0; i < timedEffects.Count; ++i)
                timedEffects[i].Activate(owner);
        }

        public void RemoveExpiredEffects()
        {
            for (int i = timedEffects.Count - 1; i >= 0; --i)
                if (timedEffects[i].IsExpired())
                    RemoveEffectAt(i);
        }

        public void ClearTransientEffects()
        {
            for (int i = timedEffects.Count - 1; i >= 0; --i)
                if (timedEffects[i].keep == 0)
                    RemoveEffectAt(i);
        }

        void RemoveEffectAt(int i)
        {
            TimedEffect effect = timedEffects[i];
            if (effect.id == kProgressEffect)
                AchievementManager.AddProgress(kSkillAchievement, 1, 1);
            if (effect.id == kHasteEffect)
            {
                WorldState world = GameApp.Instance.worldState;
                if (world != null && world.LocalPlayer != null)
                    world.LocalPlayer.hasteActive = false;
            }
            NetSessionState session = GameApp.Instance.netSession;
            if (effect.modifierAmount < 0f && session.IsOnline() && session.IsVersusMode() && GameApp.Instance.netClient != null)
                GameApp.Instance.netClient.Send(new OnlineStateMessage(effect.modifierKind == 19 ? (byte)8 : (byte)0));
            timedEffects.RemoveAt(i);
        }

        public void KeepFirstSkillOnly()
        {
            while (passiveSkills.Count > 1)
                passiveSkills.RemoveAt(1);
            triggeredSkills.Clear();
            timedEffects.Clear();
        }

        public void RemoveSkillById(short skillId)
        {
            passiveSkills.RemoveAll(s => s.id == skillId);
            triggeredSkills.RemoveAll(s => s.id == skillId);
            timedEffects.RemoveAll(s => s.id == skillId);
        }

        public void ResetCooldowns()
        {
            foreach (TriggeredSkill skill in passiveSkills)
                skill.lastUseTime = -9999f;
        }

        // Damage per second of the local hero's weapon over a full magazine; 0 without a weapon or
        // with a divisor that is not a positive finite number.
        public static int ComputeWeaponRating()
        {
            WorldState world = GameApp.Instance.worldState;
            Weapon weapon = world == null || world.LocalPlayer == null ? null : world.LocalPlayer.currentWeapon;
            return RateWeapon(weapon);
        }

        public static int RateWeapon(Weapon weapon)
        {
            if (weapon == null || weapon.ReloadSpeed == 0f)
                return 0;
            double f1 = weapon.ClipSize;
            double divisor = f1 * weapon.FireInterval + weapon.ReloadTime / (double)weapon.ReloadSpeed;
            if (!(divisor > 0.0) || double.IsInfinity(divisor))
                return 0;
            double rating = weapon.Damage * f1 / divisor;
            if (double.IsNaN(rating) || double.IsInfinity(rating))
                return 0;
            int r = Mathf.CeilToInt((float)rating);
            return weapon.WeaponType == kWeaponKindX4 ? r * 4 : r;
        }

        // A network handler's report of a hit: the local player's skills answer his own hits.
        public static void OnUnitHitByUser(GameUnit unit, int playerId, bool flag, int weaponType, object extra)
        {
            if (playerId != GameFlags.Instance.playerId)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero player = world == null ? null : world.LocalPlayer;
            if (player == null)
                return;
            if (extra == null)
                player.skillSet.FireWeaponEvent(player, weaponType, unit);
            if (unit.Health <= 0)
            {
                player.skillSet.FireKind5(player);
                if (flag)
                    player.skillSet.FireKind6(player);
            }
        }
    }
}
