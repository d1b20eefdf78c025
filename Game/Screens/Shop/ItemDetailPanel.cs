using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // Until then a panel keeps the record it was given and draws nothing.
    public class ItemDetailPanel : MonoBehaviour
    {
        // Told when the panel is closed (the award screens' OnAwardClosed).
        public object owner;
        public ItemData record;

        public void ShowItem(ItemData item)
        {
            record = item;
        }
    }
}
