using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The quest screens' icons: the sprite of the widget on an object, made its pixel size or not.
    public static class WidgetSprites
    {
        public static void Set(GameObject holder, string spriteName, bool pixelPerfect)
        {
            UiSprite sprite = holder != null ? holder.GetComponent<UiSprite>() : null;
            if (sprite == null)
                return;
            sprite.spriteName = spriteName;
            if (pixelPerfect)
                sprite.MakePixelPerfect();
        }
    }
}
