namespace TarneGame
{
    // Always on: its activation runs its effect for its owner, a heal of its amount in percent of
    // the owner's maximum health (flag 0) or a value-pool refill of it (flag 1).
    public class TriggeredSkillKind2 : TriggeredSkill
    {
        public float amount, baseAmount;
        public byte flag;

        // Nothing to restore at a full pool.
        public override bool HasWork(object owner)
        {
            var hero = owner as LocalHero;
            return hero == null || (flag == 1 ? hero.ValuePool < hero.maxValue : hero.Health < hero.maxHealth);
        }

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            string told = null;
            if (hero != null)
            {
                if (flag == 1)
                {
                    int before = hero.ValuePool;
                    hero.AddValuePool((float)(hero.maxValue * (double)amount * 0.01));
                    told = "refilled the armour from " + before + " to " + hero.ValuePool + " of " + hero.maxValue;
                }
                else
                {
                    int before = hero.Health;
                    hero.HealWithEffect((float)(hero.maxHealth * (double)amount * 0.01));
                    told = "healed the hero from " + before + " to " + hero.Health + " of " + hero.maxHealth;
                }
            }
            lastUseTime = TarneEngine.Time.time;
            if (told != null)
                Tell(told);
        }
    }
}
