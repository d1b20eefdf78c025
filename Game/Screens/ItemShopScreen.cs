namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class ItemShopScreen : TarneEngine.MonoBehaviour
    {
        // None until the shop screens are built.
        public static ItemShopScreen Instance;

        public bool IsNotOnShopPage
        {
            get { throw new NotBuiltException("ItemShopScreen.IsNotOnShopPage"); }
        }

        public void SetState(int state)
        {
            throw new NotBuiltException("ItemShopScreen.SetState");
        }
    }
}
