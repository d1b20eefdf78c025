using TarneEngine;

namespace TarneGame
{
    // A timed ammunition refill for the hero: param1 percent of the weapon's capacity every 10 s.
    public class TriggeredSkillKind6 : TriggeredSkill
    {
        const float kRefillSeconds = 10f;
        // The modifier's kind, 6, is the count of refills after which the hero drops it: a minute
        // of refills per activation.
        const int kRefills = 6;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            if (hero != null)
            {
                var refill = new SkillModifier { id = id, amount = Mathf.CeilToInt(param1), limit = kRefills };
                foreach (SkillTargetType t in parameters)
                    refill.parameters.Add((int)t);
                refill.timer.Start(kRefillSeconds, false);
                hero.AddRefillEffect(refill);
            }
            lastUseTime = Time.time;
            if (hero != null)
                Tell("refills " + Mathf.CeilToInt(param1) + " % of the magazine's capacity every " + kRefillSeconds + " s, " + kRefills + " times");
        }
    }
}
