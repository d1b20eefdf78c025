using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The widget atlas of an item's icon: its `iconAtlas` is the atlas itself or the object that
    // carries it (the items' atlas prefab); null without one.
    public static class ItemIcons
    {
        public static UiAtlas AtlasOf(ItemData d)
        {
            if (d == null || d.iconAtlas == null)
                return null;
            var atlas = d.iconAtlas as UiAtlas;
            if (atlas != null)
                return atlas;
            var carrier = d.iconAtlas as GameObject;
            return carrier != null ? carrier.GetComponent<UiAtlas>() : null;
        }
    }
}
