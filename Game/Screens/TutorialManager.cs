namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class TutorialManager
    {
        // No tutorial runs before the tutorial is built, so no group of it is done.
        public static bool IsSecondGroupDone()
        {
            return false;
        }
    }
}
