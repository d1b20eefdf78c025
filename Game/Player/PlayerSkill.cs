using System.Collections.Generic;

namespace TarneGame
{
    // A skill object of the skill bar, made from one level of a skill record (key id x 10 + level).
    // The summons read its id, level, 16-bit value and two floats at spawn.
    public abstract class PlayerSkill
    {
        // The record's key, id x 10 + level.
        public short configKey;
        public short skillId;
        public byte level;
        public string name = "";
        // The targets and value handed on to the stat modifiers.
        public List<SkillTargetType> sources = new List<SkillTargetType>();
        public int sourceValue;
        // Record cell 13.
        public short value16;
        // Record cell 12, and cell 14 in hundredths.
        public float floatA;
        public float floatB;

        public virtual void Configure(SkillConfig record)
        {
            configKey = (short)SkillConfig.Key(record.id, record.level);
            skillId = record.id;
            level = record.level;
            name = record.name ?? "";
            sources = new List<SkillTargetType>(record.targetTypes);
            sourceValue = record.extraValue;
            value16 = record.value13;
            floatA = record.float12;
            floatB = record.value14 * 0.01f;
        }

        public abstract bool IsActive();

        public abstract void Activate(GameUnit unit);
    }

    // A skill with a button: its cooldown runs from the last use.
    public class ActiveSkill : PlayerSkill
    {
        public float lastUseTime = -9999f;
        // Seconds.
        public float cooldown;
        // 2: the summon skill.
        public int effectCode;
        // 0 for the skills that get a HUD button.
        public int slot;

        public override void Configure(SkillConfig record)
        {
            base.Configure(record);
            cooldown = record.cooldown;
            effectCode = record.values[0];
            slot = record.values[3];
        }

        public override bool IsActive()
        {
            return true;
        }

        public bool IsReady()
        {
            return TarneEngine.Time.time - lastUseTime > cooldown;
        }

        // Whole seconds, rounded up, never below 0.
        public int RemainingSeconds()
        {
            int left = TarneEngine.Mathf.CeilToInt(cooldown - (TarneEngine.Time.time - lastUseTime));
            return left < 0 ? 0 : left;
        }

        // The cooldown is the only check a skill of the bar has; a waiting skill says how long.
        public virtual bool CanActivate(GameUnit unit)
        {
            if (IsReady())
                return true;
            UserStateHUD hud = UserStateHUD.Instance;
            if (hud != null)
                hud.MessageQueue.PostText(LocalizationManager.Instance.GetText(kWaitKey).Replace(kSecondsMark, RemainingSeconds().ToString()));
            return false;
        }

        public const string kWaitKey = "skill.wait";
        public const string kSecondsMark = "{seconds}";

        // Skills without an action of their own (the kept support skills, the raises the summons read).
        public override void Activate(GameUnit unit)
        {
        }
    }
}
