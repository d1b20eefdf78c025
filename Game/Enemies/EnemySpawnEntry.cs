namespace TarneGame
{
    // One line of a spawn point's roster: count enemies of a kind, each of a level drawn from
    // minLevel to maxLevel (both included).
    public class EnemySpawnEntry
    {
        // The enemy's record in the enemy table.
        public int configKey;
        // An EnemyType value.
        public int kind;
        public int count;
        public int minLevel;
        public int maxLevel;

        public int ConfigKey { get { return configKey; } set { configKey = value; } }
        public int Kind { get { return kind; } set { kind = value; } }
        public int Count { get { return count; } set { count = value; } }
        public int MinLevel { get { return minLevel; } set { minLevel = value; } }
        public int MaxLevel { get { return maxLevel; } set { maxLevel = value; } }

        public byte DrawLevel()
        {
            return Enemy.DrawLevel(minLevel, maxLevel);
        }
    }
}
