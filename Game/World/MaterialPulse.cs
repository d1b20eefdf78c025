using TarneEngine;

namespace TarneGame
{
    // Makes a highlight breathe: alpha and/or brightness go up and down between their limits. Steps
    // at most 50 times a second, each scaled by the time gathered, so the speed does not follow the
    // frame rate.
    public class MaterialPulse : MonoBehaviour
    {
        public const float kStep = 0.02f;
        static readonly Color kYellow = new Color(1f, 0.92f, 0.016f, 1f);

        public string colorProperty = GameLiterals.SceneEffects.ColorProperty;
        public float maxAlpha = 1f;
        public float minAlpha;
        // Alpha or brightness units per second.
        public float speed = 3f;
        public float maxBrightness = 1f;
        public float minBrightness;
        public bool pulseAlpha;
        public bool pulseBrightness;
        public float startTime;
        public bool rising = true;
        public Color baseColor = kYellow;
        public float elapsed;
        // Pulses only from Flash until the next completed fall of the brightness.
        public bool onlyWhenFlashed;
        public bool flashActive;

        RendererMaterials mMaterials;

        void Start()
        {
            Reset();
        }

        RendererMaterials Materials
        {
            get
            {
                if (mMaterials == null)
                    mMaterials = new RendererMaterials(renderer);
                return mMaterials;
            }
        }

        Color CurrentColor()
        {
            return Materials.First(colorProperty, Color.black);
        }

        void SetColor(Color color)
        {
            Materials.SetColor(colorProperty, color);
        }

        // Puts the darkest channel at the lowest brightness and the alpha at its lowest.
        public void Reset()
        {
            startTime = Time.time;
            baseColor = Color.black;
            if (pulseAlpha || pulseBrightness)
                baseColor = CurrentColor();
            if (pulseAlpha)
                baseColor.a = minAlpha;
            float drop = Mathf.Min(baseColor.r - minBrightness, Mathf.Min(baseColor.g - minBrightness, baseColor.b - minBrightness));
            baseColor.r -= drop;
            baseColor.g -= drop;
            baseColor.b -= drop;
            SetColor(baseColor);
        }

        public void Flash()
        {
            flashActive = true;
            rising = true;
            SetColor(baseColor);
        }

        void Update()
        {
            elapsed += Time.deltaTime;
            if (elapsed < kStep)
                return;
            if (!onlyWhenFlashed || flashActive)
                SetColor(Step(elapsed));
            elapsed = 0f;
        }

        Color Step(float seconds)
        {
            Color color = Color.white;
            if (pulseAlpha || pulseBrightness)
                color = CurrentColor();
            float amount = speed * seconds;
            if (pulseAlpha)
            {
                if (rising)
                {
                    color.a = Mathf.Clamp(color.a + amount, minAlpha, maxAlpha);
                    if (color.a == maxAlpha)
                        rising = false;
                }
                else
                {
                    color.a = Mathf.Clamp(color.a - amount, minAlpha, maxAlpha);
                    if (color.a == minAlpha)
                        rising = true;
                }
            }
            if (pulseBrightness)
            {
                // All three channels move by one amount, so the hue stays.
                if (rising)
                {
                    color.r += amount;
                    color.g += amount;
                    color.b += amount;
                    float top = Mathf.Max(color.r, Mathf.Max(color.g, color.b));
                    if (top >= maxBrightness)
                    {
                        float over = top - maxBrightness;
                        color.r -= over;
                        color.g -= over;
                        color.b -= over;
                        rising = false;
                    }
                }
                else
                {
                    color.r -= amount;
                    color.g -= amount;
                    color.b -= amount;
                    float bottom = Mathf.Min(color.r, Mathf.Min(color.g, color.b));
                    if (bottom <= minBrightness)
                    {
                        float under = minBrightness - bottom;
                        color.r += under;
                        color.g += under;
                        color.b += under;
                        rising = true;
                        flashActive = false;
                    }
                }
            }
            return color;
        }
    }
}
