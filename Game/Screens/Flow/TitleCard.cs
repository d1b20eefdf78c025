using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The boot level's title card, drawn by the widget kit: the game's name in the baked bold font
    // over a panel, and a start button.
    public class TitleCard : MonoBehaviour
    {
        public const string StartPressed = "title card: start pressed";

        void Start()
        {
            var kit = new KitBuilder("TitleCard");
            kit.Sprite(null, "Panel", "panel", 480, 320, 560, 400, 0);
            kit.Label(null, "Title", kit.boldFont, "Tarne", 480, 220, 2);
            UiSprite start = kit.Button(null, "StartButton", "Start", 480, 420, 240, 72, 3);
            UiEventListener.Get(start.gameObject).onClick = go => FlowLog.Write(StartPressed);
        }
    }
}
