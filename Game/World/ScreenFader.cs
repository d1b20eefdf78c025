using TarneEngine;

namespace TarneGame
{
    // A full-screen overlay faded between clear and black or white for scene changes and menus.
    // Only the alpha moves; from the first step on the colour is that of the more opaque end, so a
    // fade to white is white and a fade from white stays white. The renderer stays enabled after a
    // fade to clear.
    public class ScreenFader : MonoBehaviour
    {
        static readonly Color kClear = new Color(0f, 0f, 0f, 0f);

        public string colorProperty = GameLiterals.SceneEffects.ColorProperty;
        public Color fromColor = Color.black;
        public Color toColor = kClear;
        // Alpha per second.
        public float speed = 0.5f;
        public bool fading;
        public float elapsed;

        // Set by a scene change that faded out: the next scene's fader starts black and clears.
        public static bool clearOnNextScene;

        void Start()
        {
            if (!clearOnNextScene)
                return;
            clearOnNextScene = false;
            FadeFromBlack();
        }

        // The scene's fader, found by its object's name; null when the scene has none.
        public static ScreenFader Find()
        {
            GameObject holder = GameObject.Find(GameLiterals.SceneEffects.FaderName);
            return holder == null ? null : holder.GetComponent<ScreenFader>();
        }

        Material OwnMaterial
        {
            get
            {
                Renderer shown = renderer;
                return shown == null ? null : shown.material;
            }
        }

        public float Alpha
        {
            get
            {
                Material material = OwnMaterial;
                return material == null ? 0f : material.GetColor(colorProperty).a;
            }
        }

        public void Begin(Color from, Color to)
        {
            fromColor = from;
            toColor = to;
            Apply();
            fading = true;
            Renderer shown = renderer;
            if (shown != null)
                shown.enabled = true;
        }

        // A duration of 0 keeps the speed as it was.
        public void BeginTimed(Color from, Color to, float duration)
        {
            Begin(from, to);
            if (duration != 0f)
                speed = 1f / duration;
        }

        public void FadeToBlack() { Begin(kClear, Color.black); }
        public void FadeFromBlack() { Begin(Color.black, kClear); }
        public void FadeToWhite() { Begin(kClear, Color.white); }
        public void FadeFromWhite() { Begin(Color.white, kClear); }

        public void Apply()
        {
            Material material = OwnMaterial;
            if (material != null)
                material.SetColor(colorProperty, fromColor);
        }

        public bool IsClear() { return Alpha == 0f; }
        public bool IsOpaque() { return Alpha == 1f; }

        void Update()
        {
            elapsed += Time.deltaTime;
            if (elapsed < MaterialPulse.kStep)
                return;
            Material material = OwnMaterial;
            if (fading && material != null)
            {
                // A sign of 0 counts as up: a fade up landing exactly on its target takes one more
                // step before it ends.
                float direction = Mathf.Sign(toColor.a - fromColor.a);
                float alpha = material.GetColor(colorProperty).a + direction * speed * elapsed;
                if (Mathf.Sign(toColor.a - alpha) != direction)
                {
                    alpha = toColor.a;
                    fading = false;
                }
                Color tint = toColor.a >= fromColor.a ? toColor : fromColor;
                material.SetColor(colorProperty, new Color(tint.r, tint.g, tint.b, alpha));
            }
            elapsed = 0f;
        }
    }
}
