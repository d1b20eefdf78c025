using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One blinking marker of the chat panel: its sprite and the two names it alternates.
    public class BlinkItem : MonoBehaviour
    {
        public UiSprite Sprite;
        public string FirstName;
        public string SecondName;
    }
}
