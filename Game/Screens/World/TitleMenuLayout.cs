using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The title panel's widgets: the game's name, a full-screen "Touch to start" cover, and the
    // menu that slides up from below the canvas with its five buttons.
    public class TitleMenuLayout : KitPanel
    {
        public const float SlideSeconds = 0.4f;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            kit.Label(screen, "Name", kit.boldFont, "Tarne", 480, 130, 2);

            GameObject cover = kit.Place(screen, "StartCover", 480, 320);
            BoxCollider blocker = (BoxCollider)cover.AddComponent(typeof(BoxCollider));
            blocker.size = new Vector3(GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight, 1f);
            Caption(kit, cover, "TouchToStart", GameLiterals.TextKeys.TitleTouchToStart, 480, 460, 3);

            // At the canvas centre, so that the canvas points of its widgets place them in it.
            GameObject menu = kit.Place(screen, "Menu", 480, 320);
            kit.Sprite(menu, "Panel", "panel", 480, 390, 560, 380, 1);
            UiSprite play = Button(kit, menu, "Play", GameLiterals.TextKeys.TitlePlay, 480, 270, 280, 64, 3);
            UiSprite options = Button(kit, menu, "Options", GameLiterals.TextKeys.TitleOptions, 480, 350, 280, 64, 3);
            UiSprite info = Button(kit, menu, "Info", GameLiterals.TextKeys.TitleInfo, 480, 430, 280, 64, 3);
            UiSprite shop = Button(kit, menu, "Shop", GameLiterals.TextKeys.TitleShop, 345, 520, 230, 56, 3);
            UiSprite achievements = Button(kit, menu, "Achievements", GameLiterals.TextKeys.TitleAchievements, 615, 520, 230, 56, 3);
            SlideIn(menu, new Vector3(0f, -GameLiterals.Ui.CanvasHeight, 0f), SlideSeconds);

            TweenPlayer player = host.AddComponent<TweenPlayer>();
            player.tweenTarget = menu;
            TitleMenu title = host.AddComponent<TitleMenu>();
            title.startCover = cover;
            title.menuGroup = menu;
            title.sceneButton18 = play.gameObject;
            title.sceneButton19 = options.gameObject;
            title.sceneButton20 = info.gameObject;
            title.shopButton = shop.gameObject;
            title.gameCenterButton = achievements.gameObject;
        }
    }
}
