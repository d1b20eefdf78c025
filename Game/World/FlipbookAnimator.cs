using TarneEngine;

namespace TarneGame
{
    // Plays a `columns` x `rows` sheet on one of the renderer's materials by the absolute game time;
    // the first row is the top row of the texture. Without `loop` it rests on the last frame.
    public class FlipbookAnimator : MonoBehaviour
    {
        public string textureProperty = GameLiterals.SceneEffects.TextureProperty;
        public float framesPerSecond = 1f;
        public int materialIndex;
        public int columns = 3;
        public int rows = 3;
        public bool loop = true;
        public bool finished;
        public float tileU;
        public float tileV;
        public float startTime;
        public Vector2 offset;

        Material mMaterial;

        void Start()
        {
            startTime = Time.time;
            if (EffectSettings.RefuseUnlessPositive(this, "columns", columns)
                || EffectSettings.RefuseUnlessPositive(this, "rows", rows))
                return;
            tileU = 1f / columns;
            tileV = 1f / rows;
            Renderer shown = renderer;
            Material[] materials = shown == null ? new Material[0] : shown.materials;
            if (materialIndex < 0 || materialIndex >= materials.Length)
            {
                EffectSettings.Refuse(this, "setting materialIndex " + materialIndex + " must name one of the renderer's "
                    + materials.Length + " materials");
                return;
            }
            mMaterial = materials[materialIndex];
        }

        void Update()
        {
            if (finished)
                return;
            int frame = (int)(Time.time * framesPerSecond) % (columns * rows);
            offset = new Vector2(frame % columns * tileU, 1f - tileV * (frame / columns + 1));
            if (!loop && frame == columns * rows - 1)
                finished = true;
            mMaterial.SetTextureOffset(textureProperty, offset);
        }
    }
}
