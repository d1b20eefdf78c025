using TarneEngine;

namespace TarneGame
{
    // Fades an effect object in over `fadeIn` seconds, keeps it for `shown` seconds and fades it
    // out over `fadeOut`; with `destroyAtEnd` it is destroyed once faded. Idle until Begin.
    public class EffectFade : MonoBehaviour
    {
        public string colorProperty = GameLiterals.SceneEffects.ColorProperty;
        // Seconds at full alpha between the two fades: a setting of the prefab.
        public float shown = 8f;
        // Seconds of each fade, given by Begin.
        public float fadeIn;
        public float fadeOut;
        public bool destroyAtEnd;
        // Set from Begin to the end of the fade out; startTime is Begin's game time.
        public bool running;
        public float startTime;

        RendererMaterials mMaterials;

        public void Begin(float fadeInSeconds, float fadeOutSeconds, bool destroyWhenFaded)
        {
            fadeIn = fadeInSeconds;
            fadeOut = fadeOutSeconds;
            destroyAtEnd = destroyWhenFaded;
            running = true;
            enabled = true;
            startTime = Time.time;
            SetAlpha(fadeIn > 0f ? 0f : 1f);
        }

        // The alpha at t seconds after Begin: rising, held at 1, then falling to 0.
        public static float AlphaAt(float t, float fadeIn, float shown, float fadeOut)
        {
            if (t < fadeIn)
                return t / fadeIn;
            t -= fadeIn + shown;
            if (t <= 0f)
                return 1f;
            return fadeOut > 0f && t < fadeOut ? 1f - t / fadeOut : 0f;
        }

        void SetAlpha(float alpha)
        {
            if (renderer == null)
                return;
            if (mMaterials == null)
                mMaterials = new RendererMaterials(renderer);
            Color c = mMaterials.First(colorProperty, Color.white);
            c.a = alpha;
            mMaterials.SetColor(colorProperty, c);
        }

        void Update()
        {
            if (!running)
                return;
            float t = Time.time - startTime;
            SetAlpha(AlphaAt(t, fadeIn, shown, fadeOut));
            if (t >= fadeIn + shown + fadeOut)
            {
                running = false;
                if (destroyAtEnd)
                    Destroy(gameObject);
            }
        }
    }
}
