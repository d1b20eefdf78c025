using TarneEngine;

namespace TarneGame
{
    // A 10 s shield of param1 percent of the maximum health plus param2, with a heal over time of
    // a tenth of the maximum health each second for 10 s.
    public class TriggeredSkillKind9 : TriggeredSkill
    {
        const float kSeconds = 10f;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            if (hero != null)
            {
                if (hero.healEffect == null)
                {
                    hero.healEffect = UIEffectLibrary.Instance.PlaceEffectOnPlayer();
                    hero.healEffectActive = false;
                }
                int points = Mathf.CeilToInt((float)(hero.maxHealth * (double)param1 * 0.01 + param2));
                hero.StartShieldBuff(points, kSeconds);
                var heal = new TimedModifier { id = id, value = 0.1f, limit = 10 };
                heal.timer.Start(1f, false);
                hero.AddHealEffect(heal);
                lastUseTime = Time.time;
                Tell("shields the hero with " + points + " points for " + kSeconds + " s at health " + hero.Health + " of " + hero.maxHealth +
                     " and heals a tenth of it each second, " + heal.limit + " times");
                return;
            }
            lastUseTime = Time.time;
        }
    }
}
