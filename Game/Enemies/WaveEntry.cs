namespace TarneGame
{
    // One line of a wave or a roster: count enemies of a kind, each of a level drawn from minLevel
    // to maxLevel (both included).
    public class WaveEntry
    {
        // An EnemyType value.
        public int kind;
        public int count;
        // 0 when built; nothing reads it.
        public int reserved;
        // The enemy's record in the enemy table.
        public int configKey;
        public int minLevel;
        public int maxLevel;

        public int Kind { get { return kind; } set { kind = value; } }
        public int Count { get { return count; } set { count = value; } }
        public int Reserved { get { return reserved; } set { reserved = value; } }
        public int ConfigKey { get { return configKey; } set { configKey = value; } }
        public int MinLevel { get { return minLevel; } set { minLevel = value; } }
        public int MaxLevel { get { return maxLevel; } set { maxLevel = value; } }

        public byte DrawLevel()
        {
            return Enemy.DrawLevel(minLevel, maxLevel);
        }
    }
}
