using TarneEngine;

namespace TarneGame
{
    // Buys the item of the shop's selected cell; with none chosen the shop says to choose one.
    public class ShopBuyButton : MonoBehaviour
    {
        void OnClick()
        {
            bool bagFull = GameApp.Instance.playerData.itemBag.AllSlotsFilled();
            if (bagFull)
                Debug.Log(GameLiterals.ItemScreens.BagFullLog);
            ItemShopScreen shop = ItemShopScreen.Instance;
            ItemShopCell cell = shop == null ? null : shop.selectedCell;
            if (cell != null && cell.entry != null && cell.CanBuy())
                cell.Buy(bagFull);
            else if (shop != null && (cell == null || cell.entry == null))
                shop.ShowChooseFirst(GameLiterals.ItemScreens.ChooseToBuy);
        }
    }
}
