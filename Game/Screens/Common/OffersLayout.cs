using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The offers popup's widgets, built in code on the UI root: a screen-wide touch blocker, the two
    // promoted games' art with the install button, and a column of the popup's other buttons.
    public class OffersLayout : KitPanel
    {
        public OffersPopup popup;
        // Above the HUD's panel (5), below the message box's (20).
        const int kOverHud = 10;
        // Canvas points towards the view: the HUD's controls reach half a world unit from its plane,
        // and the UI root puts the canvas's 640 points into two units, so this is one. A distance,
        // not a position: the root scales the canvas only after the popup is built.
        const float kInFrontOfHud = GameLiterals.Ui.CanvasHeight / 2f;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject g = kit.Place(null, "Offers", 480, 320);
            // The popup opens over the play view: its own panel draws it over the HUD's.
            g.AddComponent<UiPanel>().depth = kOverHud;
            var blocker = (BoxCollider)g.AddComponent(typeof(BoxCollider));
            LotteryLayout.Sprite(kit, g, "Back", "panel", 480, 320, 640, 520, 0);

            OffersPopup p = host.AddComponent<OffersPopup>();
            p.TouchBlocker = blocker;
            p.FirstGameArt = LotteryLayout.Sprite(kit, g, "FirstGame", GameLiterals.Offers.BannerSprites[0], 330, 200, 200, 120, 1).gameObject;
            p.SecondGameArt = LotteryLayout.Sprite(kit, g, "SecondGame", GameLiterals.Offers.BannerSprites[1], 330, 200, 200, 120, 1).gameObject;
            p.InstallButton = LotteryLayout.ButtonNode(kit, g, "Install", GameLiterals.Offers.InstallKey, 330, 300, 180, 48, 2);
            p.MoreGamesButton = LotteryLayout.ButtonNode(kit, g, "MoreGames", GameLiterals.Offers.MoreGamesKey, 620, 130, 220, 48, 2);
            p.WebLinkButton = LotteryLayout.ButtonNode(kit, g, "Web", GameLiterals.Offers.WebKey, 620, 190, 220, 48, 2);
            p.OfferWallButton = LotteryLayout.ButtonNode(kit, g, "OfferWall", GameLiterals.Offers.OfferWallKey, 620, 250, 220, 48, 2);
            p.SecondOfferWallButton = LotteryLayout.ButtonNode(kit, g, "OfferWall2", GameLiterals.Offers.SecondOfferWallKey, 620, 310, 220, 48, 2);
            p.SocialButton1 = LotteryLayout.ButtonNode(kit, g, "Social1", GameLiterals.Offers.Social1Key, 620, 370, 220, 48, 2);
            p.SocialButton2 = LotteryLayout.ButtonNode(kit, g, "Social2", GameLiterals.Offers.Social2Key, 620, 430, 220, 48, 2);
            p.CloseButton = LotteryLayout.ButtonNode(kit, g, "Close", GameLiterals.Offers.CloseKey, 480, 530, 160, 48, 2);
            popup = p;
            // In front of the HUD's controls, so that its buttons and blocker meet a tap before
            // them; moved once its widgets are placed, which keep their places on it.
            g.transform.localPosition += new Vector3(0f, 0f, -kInFrontOfHud);
        }
    }
}
