using TarneEngine;

namespace TarneGame
{
    // A launcher model's flash at a launch: every material of the model's renderer takes the flash
    // colour at once and fades back to its own over the flash's time. The model carries it, so that
    // a launcher without it simply launches unlit.
    public class MaterialFlash : MonoBehaviour
    {
        public Color FlashColor = new Color(1f, 0.85f, 0.4f, 1f);
        // Seconds of the fade back.
        public float Duration = 0.2f;
        public string ColorProperty = GameLiterals.Weapons.FlashColorProperty;

        // Fading: set by Play until the colours are back. Lit: the flash colour stands this frame,
        // so that a launch shows it for one whole frame before the fade starts.
        public bool Playing;
        public bool Lit;
        public float StartTime;

        Material[] materials;
        Color[] own;

        // The renderer's own copies, taken once; their colours are what the fade returns to.
        bool TakeMaterials()
        {
            if (materials != null)
                return materials.Length > 0;
            Renderer body = gameObject.GetComponent<Renderer>();
            if (body == null)
                body = gameObject.GetComponentInChildren<Renderer>();
            materials = body == null ? new Material[0] : body.materials;
            own = new Color[materials.Length];
            for (int i = 0; i < materials.Length; ++i)
                own[i] = materials[i] != null && materials[i].HasProperty(ColorProperty) ? materials[i].GetColor(ColorProperty) : Color.white;
            return materials.Length > 0;
        }

        public void Play()
        {
            if (!TakeMaterials())
                return;
            Playing = true;
            Lit = true;
            StartTime = Time.time;
            Tint(1f);
        }

        void Update()
        {
            if (!Playing)
                return;
            if (Lit)
            {
                Lit = false;
                StartTime = Time.time;
                return;
            }
            float t = Duration > 0f ? (Time.time - StartTime) / Duration : 1f;
            if (t >= 1f)
            {
                Playing = false;
                Tint(0f);
                return;
            }
            Tint(1f - t);
        }

        // Each material between its own colour (0) and the flash colour (1).
        void Tint(float amount)
        {
            for (int i = 0; i < materials.Length; ++i)
                if (materials[i] != null && materials[i].HasProperty(ColorProperty))
                    materials[i].SetColor(ColorProperty, Color.Lerp(own[i], FlashColor, amount));
        }
    }
}
