using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The link between two neighbouring map points, coloured by the side that holds the way.
    public class PointLink : MonoBehaviour
    {
        public static readonly string[] OwnerSprites = { "link_neutral", "link_a", "link_b" };

        public UiSprite Sprite;
        public bool Hidden;

        public void Start()
        {
            if (Hidden)
                gameObject.SetActive(false);
        }

        public static string SpriteOf(int owner)
        {
            return owner >= 0 && owner < OwnerSprites.Length ? OwnerSprites[owner] : "";
        }

        public void Refresh(VersusPoint p, VersusPoint q)
        {
            if (Hidden || p == null || q == null || Sprite == null)
                return;
            if (p.Owner == 0)
                Sprite.spriteName = SpriteOf(q.Owner);
            else if (!p.Flag)
                Sprite.spriteName = SpriteOf(p.Owner);
            else if (q.Flag)
                Sprite.spriteName = SpriteOf(0);
            Sprite.MakePixelPerfect();
        }
    }
}
