using TarneEngine;

namespace TarneGame
{
    // A skill without a button: one passive record decoded into up to three effect groups, with
    // its two description texts (this level, the next) composed once. The summons also fill one
    // directly as a timed status record, whose cooldown is then how long it lasts.
    public class PassiveSkill : PlayerSkill
    {
        public const string kNowPrefix = "Now: ";
        public const string kNextPrefix = "Next: ";
        public const string kPercent = "%";
        public const string kClosing = ".";

        // A stat modifier: stat code, mode (1 a percentage) and value.
        const int kStatModifier = 1;
        const int kPackedEffect = 4;
        const int kPercentEffect = 5;
        const int kHundredthsEffect = 6;
        // A slow: its amount lowers stat 19.
        const int kSlowEffect = 8;
        const int kMoveSpeedStat = 19;

        // 3: acts while the current player's shield is below the threshold percent; 10: never.
        public int conditionType;
        public short conditionThreshold;
        public float lastUseTime;
        // Seconds.
        public float cooldown;
        public byte category;
        public bool disabled;
        // Set once the holder's skill bar has told of its first activation.
        public bool announced;
        public readonly EffectGroup[] groups = { new EffectGroup(), new EffectGroup(), new EffectGroup() };

        public class EffectGroup
        {
            public int effectStat;
            public int effectMode;
            // 0 none, 1-9.
            public int effectType;
            public int effectWhole;
            public float effectAmount;
            public float effectValue;
        }

        // The first group's fields, which the combat code and the summons read and fill.
        public int effectStat { get { return groups[0].effectStat; } set { groups[0].effectStat = value; } }
        public int effectMode { get { return groups[0].effectMode; } set { groups[0].effectMode = value; } }
        public int effectType { get { return groups[0].effectType; } set { groups[0].effectType = value; } }
        public int effectWhole { get { return groups[0].effectWhole; } set { groups[0].effectWhole = value; } }
        public float effectAmount { get { return groups[0].effectAmount; } set { groups[0].effectAmount = value; } }
        public float effectValue { get { return groups[0].effectValue; } set { groups[0].effectValue = value; } }

        // A record filled by its maker.
        public PassiveSkill()
        {
        }

        public PassiveSkill(short key)
        {
            configKey = key;
            SkillConfig entry;
            if (!GameConfig.Instance.skills.TryGetValue(key, out entry))
            {
                Debug.LogError("passive skill: no skill record " + key);
                return;
            }
            Configure(entry);
            configKey = key;
            SkillConfig next;
            if (!GameConfig.Instance.skills.TryGetValue(key + 1, out next) || next.category != entry.category)
                next = null;
            category = entry.category;
            string now = kNowPrefix;
            string after = kNextPrefix;
            int type = entry.EffectType(0);
            Decode(groups[0], entry, 0);
            if (type != 0)
            {
                int a = entry.EffectA(0), b = entry.EffectB(0);
                switch (type)
                {
                    case kStatModifier:
                    {
                        bool negated = effectStat == 4 || effectStat == 32;
                        string percent = effectMode == 1 ? kPercent : "";
                        now += (negated ? -b : b) + percent;
                        if (next != null)
                            after += (negated ? -next.EffectB(0) : next.EffectB(0)) + percent;
                        break;
                    }
                    case kPercentEffect:
                        now += a != 0 ? a + kPercent : b.ToString();
                        if (next != null)
                            after += a != 0 ? next.EffectA(0) + kPercent : next.EffectB(0).ToString();
                        break;
                    case kHundredthsEffect:
                        now += b + kPercent;
                        if (next != null)
                            after += next.EffectB(0) + kPercent;
                        break;
                    case kSlowEffect:
                    {
                        bool byA = category == 5 || category == 15;
                        now += byA ? a : b;
                        if (next != null)
                            after += byA ? next.EffectA(0) : next.EffectB(0);
                        break;
                    }
                }
                now += kClosing;
                after += kClosing;
            }
            entry.description = now;
            entry.nextDescription = after;
            Decode(groups[1], entry, 1);
            Decode(groups[2], entry, 2);
        }

        static void Decode(EffectGroup g, SkillConfig entry, int group)
        {
            int t = entry.EffectType(group), a = entry.EffectA(group), b = entry.EffectB(group);
            g.effectType = t;
            switch (t)
            {
                case kStatModifier:
                    g.effectStat = a % 100;
                    g.effectMode = a / 100;
                    g.effectValue = b;
                    break;
                case kPackedEffect:
                    g.effectWhole = a / 100000;
                    g.effectAmount = (float)(a % 100000 * 0.01);
                    g.effectValue = b % 100000;
                    break;
                case kPercentEffect:
                    g.effectAmount = (float)(a * 0.01);
                    g.effectValue = b;
                    break;
                case kHundredthsEffect:
                    g.effectValue = (float)(b * 0.01);
                    break;
                case kSlowEffect:
                    g.effectAmount = a;
                    g.effectValue = b;
                    break;
            }
        }

        public override bool IsActive()
        {
            return false;
        }

        public bool CheckCondition()
        {
            WorldState world = GameApp.Instance.worldState;
            return CheckCondition(world == null ? null : world.LocalPlayer);
        }

        // The shield is the player's value pool.
        public bool CheckCondition(GameUnit player)
        {
            switch (conditionType)
            {
                case 3:
                    if (player == null || player.maxValue <= 0)
                        return false;
                    return (float)player.ValuePool / player.maxValue * 100f < conditionThreshold;
                case 10:
                    return false;
                default:
                    return true;
            }
        }

        // Neither stamps the use nor looks at the cooldown: the callers do both.
        public override void Activate(GameUnit unit)
        {
            if (unit == null || !CheckCondition())
                return;
            foreach (EffectGroup g in groups)
            {
                if (g.effectType == kStatModifier)
                    unit.ApplyStatModifier(g.effectStat, g.effectMode, g.effectValue, sourceValue, sources);
                else if (g.effectType == kSlowEffect)
                    unit.ApplyStatModifier(kMoveSpeedStat, 1, -g.effectAmount, sourceValue, sources);
            }
        }

        // What the first group does, for the flow line of a learned passive.
        public string Describe()
        {
            if (effectType == kStatModifier)
                return "stat " + effectStat + " " + (effectValue < 0f ? "" : "+") + effectValue + (effectMode == 1 ? " %" : "");
            if (effectType == kSlowEffect)
                return "speed -" + effectAmount + " %";
            return "effect type " + effectType;
        }

        public bool IsReady()
        {
            return !disabled && cooldown < Time.time - lastUseTime;
        }

        public int RemainingSeconds()
        {
            return Mathf.CeilToInt(cooldown - (Time.time - lastUseTime));
        }

        public void StampUse()
        {
            lastUseTime = Time.time;
        }
    }
}
