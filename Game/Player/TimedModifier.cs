namespace TarneGame
{
    // Declared ahead of the skill classes that build it: a heal over time as the hero keeps and
    // ticks it; each tick heals the value's share of the maximum health.
    public class TimedModifier
    {
        public short id;
        public float value;
        public int firedCount;
        public int limit;
        public readonly CooldownTimer timer = new CooldownTimer();
    }
}
