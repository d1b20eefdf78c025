namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public static class ShopPanel
    {
        public static void Refresh(int page)
        {
            throw new NotBuiltException("ShopPanel.Refresh");
        }

        public static void OpenShopEx(int tab, bool pauseGame, bool hideTabs)
        {
            throw new NotBuiltException("ShopPanel.OpenShopEx");
        }
    }
}
