namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // Opcode 189: the new level.
    public class LevelUpMessage
    {
        public readonly int level;

        public LevelUpMessage(int level)
        {
            this.level = level;
        }
    }
}
