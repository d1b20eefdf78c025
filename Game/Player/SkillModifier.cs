using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the skill classes that build it: a timed ammunition refill as the hero
    // keeps and ticks it. Parameter 10 means every weapon, a weapon kind that kind alone.
    public class SkillModifier
    {
        public short id;
        public readonly List<int> parameters = new List<int>();
        // Percent of the weapon kind's capacity a tick refills.
        public float amount;
        public int firedCount;
        public int limit;
        public readonly CooldownTimer timer = new CooldownTimer();
    }
}
