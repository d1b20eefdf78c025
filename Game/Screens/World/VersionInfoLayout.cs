using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The version page's widgets: a panel with the version text, a close mark and a close button.
    public class VersionInfoLayout : KitPanel
    {
        public const float SlideSeconds = 0.3f;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 320, 700, 420, 1);
            UiLabel info = kit.Label(body, "Info", kit.font, "", 480, 280, 3);
            UiSprite closeMark = kit.Button(body, "CloseMark", null, 790, 150, 48, 48, 3);
            kit.Sprite(body, "CloseGlyph", "close", 790, 150, 28, 28, 4, UiSprite.Type.Simple);
            UiSprite close = Button(kit, body, "CloseButton", GameLiterals.TextKeys.VersionClose, 480, 460, 220, 56, 3);
            SlideIn(body, new Vector3(0f, -GameLiterals.Ui.CanvasHeight, 0f), SlideSeconds);

            TweenPlayer player = host.AddComponent<TweenPlayer>();
            player.tweenTarget = body;
            VersionInfoScreen page = host.AddComponent<VersionInfoScreen>();
            page.closeButton1 = closeMark.gameObject;
            page.closeButton2 = close.gameObject;
            page.infoLabel = info;
        }
    }
}
