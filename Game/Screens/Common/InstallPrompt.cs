using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The store-page offer that follows a cross-promotion trailer; leaving it ends the screen once
    // no game is left to offer today.
    public class InstallPrompt : TouchHandlerBase
    {
        public GameObject CloseButton;
        public GameObject InstallButton;
        public UiSprite TitleSprite;
        public UiSprite BannerSprite;
        public VarnelGame Game;

        void Start()
        {
            AddListeners(CloseButton);
            AddListeners(InstallButton);
            gameObject.SetActive(false);
        }

        public void Show(VarnelGame game)
        {
            gameObject.SetActive(true);
            Game = game;
            SetSprite(TitleSprite, GameLiterals.Offers.TitleSprites, game);
            SetSprite(BannerSprite, GameLiterals.Offers.BannerSprites, game);
        }

        static void SetSprite(UiSprite sprite, string[] names, VarnelGame game)
        {
            int index = (int)game;
            if (sprite == null || index < 0 || index >= names.Length)
                return;
            sprite.spriteName = names[index];
            sprite.MakePixelPerfect();
        }

        public bool IsShown()
        {
            return gameObject.activeSelf;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            AdsManager ads = AdsManager.Instance;
            if (button == InstallButton)
            {
                ads.MarkGameVisited(Game);
                ads.OpenGameStorePage(Game);
            }
            else if (button != CloseButton)
            {
                return;
            }
            gameObject.SetActive(false);
            if (!ads.CanOfferAnyGame())
                CrossPromotionScreen.Hide();
        }
    }
}
