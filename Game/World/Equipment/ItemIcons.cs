using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The widget atlas of an item's icon: its `iconAtlas` is the atlas itself or the object that
    // carries it (the items' atlas prefab); null without one.
    public static class ItemIcons
    {
        // The items' atlas prefab, in the language's variant folder.
        const string kAtlasFolder = "Atlases";
        const string kAtlasName = "Items";

        // What an item's `iconAtlas` holds: the items' atlas prefab, or null (logged) without it.
        public static Object LoadAtlas()
        {
            return ResourceLoader.LoadLocalizedOfType(kAtlasFolder, kAtlasName, typeof(GameObject));
        }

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
