using TarneEngine;

namespace TarneGame
{
    // Plays a sprite sheet on one quad: frames run along a row, rows advance with growing v.
    public class SpriteSheetAnimator : MonoBehaviour
    {
        public string textureProperty = GameLiterals.SceneEffects.TextureProperty;
        public float framesPerSecond = 1f;
        public int framesPerRow;
        // The fraction of the texture one frame covers.
        public Vector2 tileSize;
        public int frameCount;
        public int currentFrame;
        public float elapsed;
        public Vector2 offset;

        void Start()
        {
            currentFrame = 0;
            elapsed = 0f;
            if (EffectSettings.RefuseUnlessPositive(this, "frameCount", frameCount)
                || EffectSettings.RefuseUnlessPositive(this, "framesPerRow", framesPerRow)
                || EffectSettings.RefuseUnlessPositive(this, "tileSize.x", tileSize.x))
                return;
            // Above 1 no frame fits across the texture.
            if (tileSize.x > 1f)
                EffectSettings.Refuse(this, "setting tileSize.x must be at most 1");
        }

        void Update()
        {
            elapsed += Time.deltaTime;
            currentFrame = (int)(elapsed * framesPerSecond) % frameCount;
            int column = currentFrame % (int)(1f / tileSize.x);
            int row = currentFrame / framesPerRow;
            offset = new Vector2(column * tileSize.x, row * tileSize.y);
            Renderer shown = renderer;
            if (shown != null)
                shown.material.SetTextureOffset(textureProperty, offset);
        }
    }
}
