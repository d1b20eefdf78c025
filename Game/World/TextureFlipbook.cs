using TarneEngine;

namespace TarneGame
{
    // Plays a texture animation: one frame of `frames` after another, every `interval` seconds. The
    // first switch shows frame 1; frame 0 comes after the wrap.
    public class TextureFlipbook : MonoBehaviour
    {
        public Texture[] frames;
        public string textureProperty = GameLiterals.SceneEffects.TextureProperty;
        public float interval = 0.02f;
        public int index;
        public float elapsed;

        void Update()
        {
            elapsed += Time.deltaTime;
            if (elapsed <= interval)
                return;
            elapsed = 0f;
            if (frames == null || frames.Length == 0)
                return;
            index = (index + 1) % frames.Length;
            Renderer shown = renderer;
            if (shown != null)
                shown.material.SetTexture(textureProperty, frames[index]);
        }
    }
}
