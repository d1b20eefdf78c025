using TarneKits.Widgets;

namespace TarneGame
{
    // One line of the stat list: the stat's name and the coloured value.
    public class ItemStatLine : TarneEngine.MonoBehaviour
    {
        public UiLabel nameLabel;
        public UiLabel valueLabel;
    }
}
