namespace TarneGame
{
    // What a quest entry of a character's offer list can do next.
    public static class QuestEntryState
    {
        public const int Acceptable = 0;
        public const int InProgress = 1;
        public const int Completable = 2;
    }
}
