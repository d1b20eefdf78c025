using TarneEngine;

namespace TarneGame
{
    // A heal over time: param1 of the maximum health each second, ceil(param2) times.
    public class TriggeredSkillKind15 : TriggeredSkill
    {
        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            if (hero != null)
            {
                var heal = new TimedModifier { id = id, value = param1, limit = Mathf.CeilToInt(param2) };
                heal.timer.Start(1f, false);
                hero.AddHealEffect(heal);
                lastUseTime = Time.time;
                Tell("heals " + Mathf.RoundToInt(param1 * 100f) + " % of the maximum health each second, " + heal.limit + " times, from health " +
                     hero.Health + " of " + hero.maxHealth);
                return;
            }
            lastUseTime = Time.time;
        }
    }
}
