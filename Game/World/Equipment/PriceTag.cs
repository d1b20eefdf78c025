using TarneKits.Widgets;

namespace TarneGame
{
    // The currency icon and price over a locked place; the equipment screen writes both.
    public class PriceTag : TarneEngine.MonoBehaviour
    {
        public UiSprite icon;
        public UiLabel label;
    }
}
