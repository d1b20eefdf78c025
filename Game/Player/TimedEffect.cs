using TarneEngine;

namespace TarneGame
{
    // A buff as a skill: filled from its buff record, run at every update of the skill set that
    // holds it, until its duration has passed since its stamp. Effect type 9 carries a packed
    // value (count and percent); the others a stat modifier.
    public class TimedEffect : SkillBase
    {
        const int kPackedType = 9;

        public byte group;
        // 1-9; 0 when the buff record is missing.
        public int effectType;
        public int modifierKind;
        public int modifierMode;
        public float modifierAmount;
        public int packedCount;
        public float packedPercent;
        // Written by the skill that holds the effect.
        public float amount;
        // Set: the effect survives PlayerSkillSet.ClearTransientEffects.
        public byte keep;
        public int triggerKind;
        public short threshold;
        // Seconds from the stamp; 0 never runs out.
        public float duration;
        // Time.time of the last stamp; below 0 while never stamped.
        public float stampTime = -1f;

        public TimedEffect()
        {
        }

        public TimedEffect(short effectId)
        {
            id = effectId;
            BuffConfig buff;
            if (!GameConfig.Instance.buffs.TryGetValue(effectId, out buff))
            {
                Debug.LogError("skills: no buff record " + effectId);
                return;
            }
            name = buff.name;
            group = buff.group;
            level = buff.value1;
            effectType = buff.values[0];
            int v = buff.values[1];
            if (effectType == kPackedType)
            {
                packedCount = (int)(v * 0.00001);
                packedPercent = (float)(v % 100000 * 0.01);
            }
            else
            {
                modifierKind = v % 100;
                modifierMode = v / 100;
                modifierAmount = buff.values[2];
            }
            duration = buff.values[3];
            text1 = buff.texts[0];
        }

        // A timed effect the server puts on a unit (182, 192): a percent modifier of the kind, for
        // the duration; its buff record, when it has one, names it.
        public static TimedEffect ForUnit(short effectId, float duration, int count, int kind, float magnitude, BuffConfig config)
        {
            var effect = new TimedEffect();
            effect.id = effectId;
            effect.duration = duration;
            effect.packedCount = count;
            effect.effectType = kind;
            effect.modifierKind = kind;
            effect.modifierMode = 1;
            effect.modifierAmount = magnitude;
            if (config != null)
            {
                effect.name = config.name;
                effect.group = config.group;
                effect.level = config.value1;
            }
            return effect;
        }

        public override bool IsTriggered()
        {
            return false;
        }

        public void Stamp()
        {
            stampTime = Time.time;
        }

        public bool IsExpired()
        {
            return duration > 0f && stampTime >= 0f && Time.time - stampTime > duration;
        }

        // The modifier joins the unit's stat recomputation, which clears the stats first.
        public override void Activate(object owner)
        {
            var unit = owner as GameUnit;
            if (unit != null && effectType != kPackedType && modifierKind != 0)
                unit.ApplyStatModifier(modifierKind, modifierMode, modifierAmount, extraValue, parameters);
        }
    }
}
