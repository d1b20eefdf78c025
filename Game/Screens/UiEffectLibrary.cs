namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class UiEffectLibrary
    {
        public static readonly UiEffectLibrary Instance = new UiEffectLibrary();

        // The heal effect on the hero; none until the HUD's effects are built.
        public static TarneEngine.GameObject PlaceEffectOnPlayer(Player player)
        {
            return null;
        }

        // An effect placed in the world, such as an area heal's; none until the effects are built.
        public static TarneEngine.GameObject PlaceEffectAt(TarneEngine.Vector3 position)
        {
            return null;
        }

        // Screen effects come with the screens.
        public void ShowLevelUp()
        {
        }
    }
}
