namespace TarneGame.Tests
{
    // A player past the tutorial, for the classes about what it gates: their static constructor
    // calls it before their first test, as a returning player's save would.
    public static class TutorialFinished
    {
        public static void Mark()
        {
            for (int i = 0; i < TutorialManager.kStepCount; ++i)
                TutorialManager.Instance.MarkStepDone((TutorialManager.TutorialType)i);
        }
    }
}
