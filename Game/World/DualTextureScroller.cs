using TarneEngine;

namespace TarneGame
{
    // Scrolls the renderer's first two materials, each with settings of its own.
    public class DualTextureScroller : MonoBehaviour
    {
        public string textureProperty = GameLiterals.SceneEffects.TextureProperty;
        public bool scrollU1 = true;
        public bool scrollV1 = true;
        public float scrollSpeed1 = 1f;
        public bool scrollU2 = true;
        public bool scrollV2 = true;
        public float scrollSpeed2 = 1f;
        public float startTime;
        public Vector2 offset1;
        public Vector2 offset2;

        Material[] mMaterials;

        void Start()
        {
            startTime = Time.time;
        }

        void Update()
        {
            if (mMaterials == null)
            {
                Renderer shown = renderer;
                if (shown == null)
                    return;
                mMaterials = shown.materials;
            }
            float now = Time.time;
            if (mMaterials.Length >= 1)
                offset1 = TextureScroller.Scroll(mMaterials[0], textureProperty, scrollU1, scrollV1, (now * scrollSpeed1) % 1f, offset1);
            if (mMaterials.Length >= 2)
                offset2 = TextureScroller.Scroll(mMaterials[1], textureProperty, scrollU2, scrollV2, (now * scrollSpeed2) % 1f, offset2);
        }
    }
}
