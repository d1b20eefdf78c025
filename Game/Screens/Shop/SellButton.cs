namespace TarneGame
{
    // Sells the item of the shop's selected cell; with none chosen the shop says to choose one.
    public class SellButton : TarneEngine.MonoBehaviour
    {
        void OnClick()
        {
            ItemShopScreen shop = ItemShopScreen.Instance;
            ItemShopCell cell = shop == null ? null : shop.selectedCell;
            if (cell != null && cell.entry != null)
                cell.Sell();
            else if (shop != null)
                shop.ShowChooseFirst(GameLiterals.ItemScreens.ChooseToSell);
        }
    }
}
