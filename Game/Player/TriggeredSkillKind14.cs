using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Changes the hero's health by param1 of the maximum plus param2, never below 1, then hands him
    // its timed effects.
    public class TriggeredSkillKind14 : TriggeredSkill
    {
        public readonly List<TimedEffect> timedEffects = new List<TimedEffect>();
        public float amount, baseAmount, extraAmount, baseExtraAmount;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            if (hero != null)
            {
                int change = Mathf.CeilToInt((float)(hero.maxHealth * (double)param1 + param2));
                int health = hero.Health;
                if (-change >= health)
                    change = 1 - health;
                hero.HealWithEffect(change);
                PlayerSkillSet.GiveEffects(hero.skillSet, timedEffects, true);
                lastUseTime = Time.time;
                Tell("changed the hero's health by " + change + " to " + hero.Health + " of " + hero.maxHealth + " and gave " + EffectNames());
                return;
            }
            lastUseTime = Time.time;
        }

        string EffectNames()
        {
            string names = "";
            foreach (TimedEffect effect in timedEffects)
                names += (names.Length == 0 ? "" : ", ") + (effect.name == null ? "effect " + effect.id : LocalizationManager.Instance.GetText(effect.name)) +
                         " for " + effect.duration + " s";
            return names.Length == 0 ? "no effect" : names;
        }

        public void AddTimedEffect(TimedEffect effect)
        {
            if (TriggeredSkillKind1.AddToGroup(timedEffects, effect))
            {
                effect.amount = extraAmount;
                effect.text1 = text1;
            }
        }

        public void RefreshTimedEffects()
        {
            foreach (TimedEffect effect in timedEffects)
                effect.amount = extraAmount;
        }
    }
}
