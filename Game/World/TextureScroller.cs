using TarneEngine;

namespace TarneGame
{
    // Scrolls a texture (water, lava, beams) by the absolute game time, so two scrollers with the
    // same settings stay in phase and one enabled late does not start from offset 0.
    public class TextureScroller : MonoBehaviour
    {
        public string textureProperty = GameLiterals.SceneEffects.TextureProperty;
        public bool scrollU = true;
        public bool scrollV = true;
        public float scrollSpeed = 1f;
        public float startTime;
        // The offset set last, (0, 0) before the first.
        public Vector2 offset;

        protected virtual void Start()
        {
            startTime = Time.time;
        }

        protected virtual float Period { get { return 1f; } }

        // The renderer found last, asked for again only once it is gone: the object's first
        // renderer stays its first while it lives, and the lookup is an engine call a frame.
        Renderer mShown;

        void Update()
        {
            Renderer shown = mShown;
            if ((object)shown == null || !shown)
                shown = mShown = renderer;
            if (shown != null)
                offset = Scroll(shown.material, textureProperty, scrollU, scrollV, (Time.time * scrollSpeed) % Period, offset);
        }

        // (o, o), (o, 0) or (0, o) by the two flags; neither sets nothing and keeps `last`.
        public static Vector2 Scroll(Material material, string property, bool u, bool v, float o, Vector2 last)
        {
            if (!u && !v)
                return last;
            var offset = new Vector2(u ? o : 0f, v ? o : 0f);
            material.SetTextureOffset(property, offset);
            return offset;
        }
    }
}
