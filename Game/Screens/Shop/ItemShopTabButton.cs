namespace TarneGame
{
    // Opens a page of the shop.
    public class ItemShopTabButton : TarneEngine.MonoBehaviour
    {
        public int state;

        void OnClick()
        {
            ItemShopScreen shop = ItemShopScreen.Instance;
            if (shop != null && shop.state != state)
                shop.SetState(state);
        }
    }
}
