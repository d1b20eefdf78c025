using TarneEngine;

namespace TarneGame
{
    // Lets an object fade away; Show brings it back opaque. The alpha rests at its lowest once there.
    public class MaterialFadeOut : MonoBehaviour
    {
        public string colorProperty = GameLiterals.SceneEffects.ColorProperty;
        public float maxAlpha = 1f;
        public float minAlpha;
        // Alpha per second.
        public float speed = 5.5f;
        public float startTime;
        public bool fading = true;
        public float elapsed;

        RendererMaterials mMaterials;

        RendererMaterials Materials
        {
            get
            {
                if (mMaterials == null)
                    mMaterials = new RendererMaterials(renderer);
                return mMaterials;
            }
        }

        void Start()
        {
            startTime = Time.time;
        }

        void SetColor(Color color)
        {
            Materials.SetColor(colorProperty, color);
        }

        public void Show()
        {
            fading = true;
            SetColor(Color.white);
        }

        void Update()
        {
            elapsed += Time.deltaTime;
            if (elapsed < MaterialPulse.kStep)
                return;
            Material[] materials = Materials.all;
            if (materials.Length > 0)
            {
                Color color = materials[0].GetColor(colorProperty);
                if (fading)
                    color.a = Mathf.Clamp(color.a - speed * elapsed, minAlpha, maxAlpha);
                SetColor(color);
            }
            elapsed = 0f;
        }
    }
}
