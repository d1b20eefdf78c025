using TarneEngine;

namespace TarneGame
{
    // The not-enough boxes' first button opens the shop panel at a tab; until the shop panel is in
    // the game the answer says so in the log and only closes the box.
    public static class ShopOpener
    {
        public static void OpenTab(int tab)
        {
            try
            {
                ShopPanel.Refresh(tab);
            }
            catch (NotBuiltException)
            {
                Debug.Log(GameLiterals.ItemScreens.ShopNotBuilt);
            }
        }
    }
}
