namespace TarneGame
{
    // The not-enough boxes' first button opens the shop panel at a tab.
    public static class ShopOpener
    {
        public static void OpenTab(int tab)
        {
            ShopPanel.Refresh(tab);
        }
    }
}
