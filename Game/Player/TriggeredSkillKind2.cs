namespace TarneGame
{
    // Always on: its activation runs its effect for its owner, a heal of its amount in percent of
    // the owner's maximum health (flag 0) or a value-pool refill of it (flag 1).
    public class TriggeredSkillKind2 : TriggeredSkill
    {
        public float amount, baseAmount;
        public byte flag;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var hero = owner as LocalHero;
            if (hero != null)
            {
                if (flag == 1)
                    hero.AddValuePool((float)(hero.maxValue * (double)amount * 0.01));
                else
                    hero.HealWithEffect((float)(hero.maxHealth * (double)amount * 0.01));
            }
            lastUseTime = TarneEngine.Time.time;
        }
    }
}
