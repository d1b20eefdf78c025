using TarneEngine;

namespace TarneGame
{
    // The desktop's keys for the item screens: the bag and the shop, opened as the HUD's Bag and
    // Shop buttons open them.
    public static class ItemScreenKeys
    {
        public static void Update()
        {
            if (Input.GetButtonDown(GameLiterals.Buttons.Bag))
                ItemScreenButton.Open(ItemScreenButton.Equipment);
            else if (Input.GetButtonDown(GameLiterals.Buttons.Shop))
                ItemScreenButton.Open(ItemScreenButton.Shop);
        }
    }
}
