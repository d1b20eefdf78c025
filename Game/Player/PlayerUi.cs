using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A unit's skill bar: the button skills in the first list, the passive skills and the timed
    // status records in the second. The skill tree applies every learned level here; the summons
    // read both lists at spawn. Enemies carry one as the container of their status records.
    public class PlayerUi
    {
        const string kLog = "skill bar: ";
        // A record's category: 0 a skill of the player's skill set, 1 a button skill, 2 and up passive.
        public const int kSkillSetCategory = 0;
        public const int kButtonCategory = 1;
        // Category 2 passives are the summons': they read their values at spawn and the holder's
        // stats keep none of them. Category 3 passives act on their holder.
        public const int kSummonPassiveCategory = 2;
        public const int kSelfPassiveCategory = 3;
        public const int kSummonEffectCode = 2;

        public Player owner;
        public readonly List<PlayerSkill> activeSkills = new List<PlayerSkill>();
        public readonly List<PlayerSkill> passiveSkills = new List<PlayerSkill>();

        public PlayerUi()
        {
        }

        public PlayerUi(Player owner)
        {
            this.owner = owner;
        }

        public List<PlayerSkill> ActiveSkills { get { return activeSkills; } }
        public List<PlayerSkill> PassiveSkills { get { return passiveSkills; } }

        // A higher level of a skill replaces the lower one held; a missing record is logged and
        // changes nothing.
        public void AddSkill(short skillId, int level)
        {
            SkillConfig record;
            if (level < 0 || level > 9 || !GameConfig.Instance.skills.TryGetValue(SkillConfig.Key(skillId, level), out record))
            {
                Debug.LogError(kLog + "no skill record " + skillId + " level " + level);
                return;
            }
            if (record.category == kSkillSetCategory)
            {
                if (owner != null)
                    owner.skillSet.CreateSkill(skillId, level);
                return;
            }
            PlayerSkill skill = Make(record);
            List<PlayerSkill> list = skill.IsActive() ? activeSkills : passiveSkills;
            for (int i = list.Count - 1; i >= 0; --i)
                if (list[i].skillId == skillId)
                    list.RemoveAt(i);
            list.Add(skill);
        }

        public static PlayerSkill Make(SkillConfig record)
        {
            if (record.category != kButtonCategory)
                return new PassiveSkill((short)SkillConfig.Key(record.id, record.level));
            ActiveSkill skill = record.values[0] == kSummonEffectCode ? new SummonSkill() : new ActiveSkill();
            skill.Configure(record);
            return skill;
        }

        public void AddSkillObject(PlayerSkill skill)
        {
            if (skill == null)
                return;
            (skill.IsActive() ? activeSkills : passiveSkills).Add(skill);
        }

        // At each stat recomputation of the holder, after the modifier record was cleared: a timed
        // status record (cooldown its duration, stamped when added) acts until its time is up, that
        // is until it is ready, and then goes; a learned passive of its holder has no cooldown and
        // acts while ready (a disabled one never is), and says so the first time. Allocates nothing.
        public void ApplyPassiveSkills(GameUnit unit)
        {
            for (int i = passiveSkills.Count - 1; i >= 0; --i)
            {
                var passive = passiveSkills[i] as PassiveSkill;
                if (passive == null)
                    continue;
                if (passive.cooldown > 0f)
                {
                    if (passive.IsReady())
                        passiveSkills.RemoveAt(i);
                    else
                        passive.Activate(unit);
                }
                else if (passive.category == kSelfPassiveCategory && passive.IsReady())
                {
                    passive.Activate(unit);
                    if (!passive.announced)
                    {
                        passive.announced = true;
                        FlowLog.Write("skill bar: " + LocalizationManager.Instance.GetText(passive.name) + " " + passive.level + " acts on " +
                                      (unit is LocalHero ? "the hero" : unit == null ? "no one" : unit.unitName) + ": " + passive.Describe());
                    }
                }
            }
        }

        public void RemoveSkill(short configKey)
        {
            for (int i = 0; i < activeSkills.Count; ++i)
                if (activeSkills[i].configKey == configKey)
                {
                    activeSkills.RemoveAt(i);
                    return;
                }
        }

        // The HUD's skill buttons take the local player's bar anew: a revive or a new level may
        // have rebuilt its skills, and a button keeps the skill it found.
        public void Refresh()
        {
            if (owner != null && owner.IsLocalPlayer())
                SkillHudButton.RebindAll();
        }

        // A round's start: every button skill is ready again.
        public void ResetEntries()
        {
            foreach (PlayerSkill skill in activeSkills)
            {
                var active = skill as ActiveSkill;
                if (active != null)
                    active.lastUseTime = -9999f;
            }
        }

        public void ClearSkills()
        {
            activeSkills.Clear();
            passiveSkills.Clear();
        }

        // The button skill of a HUD button: the first (index 0) or second (1) with slot field 0.
        public ActiveSkill FindButtonSkill(int index)
        {
            foreach (PlayerSkill skill in activeSkills)
            {
                var active = skill as ActiveSkill;
                if (active != null && active.slot == 0 && index-- == 0)
                    return active;
            }
            return null;
        }

        public ActiveSkill FindByEffectCode(int effectCode)
        {
            foreach (PlayerSkill skill in activeSkills)
            {
                var active = skill as ActiveSkill;
                if (active != null && active.effectCode == effectCode)
                    return active;
            }
            return null;
        }
    }
}
