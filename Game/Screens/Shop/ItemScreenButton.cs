using TarneEngine;

namespace TarneGame
{
    // A HUD button that opens one of the item screens: 0 the equipment screen ("Bag"), 1 the shop.
    public class ItemScreenButton : MonoBehaviour
    {
        public const int Equipment = 0;
        public const int Shop = 1;

        public int screen;

        void OnClick()
        {
            Open(screen);
        }

        // What the button does, for the desktop's keys too.
        public static void Open(int screen)
        {
            if (GameScreenManager.Instance != null && GameScreenManager.Instance.InputLocked)
                return;
            if (screen == Equipment)
                ItemScreens.OpenEquipment();
            else if (screen == Shop)
                ItemScreens.OpenShop();
        }
    }
}
