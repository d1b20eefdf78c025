namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class SpawnEntry
    {
        public int enemyType;
        public int value3;
        public int reserved;
        public int enemyId;
        public int value4;
        public int value5;
    }
}
