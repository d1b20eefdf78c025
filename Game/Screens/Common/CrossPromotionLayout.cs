using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The cross-promotion screen's widgets (world panel 35), built in code: the maker's two games,
    // each with its art and trailer button, the close button, and in front of them the install
    // prompt that follows a trailer; a catcher of taps behind them all.
    public class CrossPromotionLayout : KitPanel
    {
        public CrossPromotionScreen screen;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject g = kit.Place(null, "CrossPromotion", 480, 320);
            WidgetTools.SizeBlocker((BoxCollider)g.AddComponent(typeof(BoxCollider)), GameLiterals.Ui.CanvasWidth * 2, GameLiterals.Ui.CanvasHeight);
            // The panel's face twice over: the play view hardly shows through.
            LotteryLayout.Sprite(kit, g, "Shade", "panel", 480, 320, 700, 480, 0);
            LotteryLayout.Sprite(kit, g, "Back", "panel", 480, 320, 700, 480, 0);
            CrossPromotionScreen s = host.AddComponent<CrossPromotionScreen>();
            LotteryLayout.Sprite(kit, g, "FirstGame", GameLiterals.Offers.BannerSprites[0], 330, 230, 200, 120, 1);
            LotteryLayout.Sprite(kit, g, "SecondGame", GameLiterals.Offers.BannerSprites[1], 630, 230, 200, 120, 1);
            s.FirstTrailerButton = LotteryLayout.ButtonNode(kit, g, "Trailer1", GameLiterals.Offers.TrailerKey, 330, 340, 180, 48, 2);
            s.SecondTrailerButton = LotteryLayout.ButtonNode(kit, g, "Trailer2", GameLiterals.Offers.TrailerKey, 630, 340, 180, 48, 2);
            s.CloseButton = LotteryLayout.ButtonNode(kit, g, "Close", GameLiterals.Offers.CloseKey, 480, 500, 160, 48, 2);
            s.Buttons = new[] { s.CloseButton };

            GameObject p = kit.Place(g, "Prompt", 480, 320);
            LotteryLayout.Sprite(kit, p, "Back", "panel", 480, 320, 460, 320, 5);
            InstallPrompt prompt = p.AddComponent<InstallPrompt>();
            prompt.TitleSprite = LotteryLayout.Sprite(kit, p, "Title", GameLiterals.Offers.TitleSprites[0], 400, 250, 80, 80, 6);
            prompt.BannerSprite = LotteryLayout.Sprite(kit, p, "Banner", GameLiterals.Offers.BannerSprites[0], 540, 250, 160, 96, 6);
            prompt.InstallButton = LotteryLayout.ButtonNode(kit, p, "Install", GameLiterals.Offers.InstallKey, 400, 400, 160, 48, 7);
            prompt.CloseButton = LotteryLayout.ButtonNode(kit, p, "Close", GameLiterals.Offers.CloseKey, 570, 400, 140, 48, 7);
            // In front of the screen's own buttons, so that a tap on the prompt is the prompt's.
            p.transform.localPosition += new Vector3(0f, 0f, -2f * WidgetTools.HitDepth);
            s.Prompt = prompt;
            screen = s;
        }
    }
}
