namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class QuestLog
    {
        public void Clear()
        {
            throw new NotBuiltException("QuestLog.Clear");
        }
    }
}
