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

        // What the button does, for the desktop's keys too. The tutorial teaches the shop on the
        // main screen: while its lesson is still to be learned, the shop opens as that screen.
        public static void Open(int screen)
        {
            GameScreenManager screens = GameScreenManager.Instance;
            if (screens.InputLocked)
                return;
            if (screen == Equipment)
                ItemScreens.OpenEquipment();
            else if (screen == Shop && TutorialGates.IsShopLessonPending())
                screens.RequestScreen(GameScreenManager.MainMenuScreen);
            else if (screen == Shop)
                ItemScreens.OpenShop();
        }
    }
}
