namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class UiEffectLibrary
    {
        public static readonly UiEffectLibrary Instance = new UiEffectLibrary();

        // Screen effects come with the screens.
        public void ShowLevelUp()
        {
        }
    }
}
