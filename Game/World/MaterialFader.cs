using TarneEngine;

namespace TarneGame
{
    // Fades an object out through a material value at 0.5 a second, in steps of at least 0.03 s,
    // and hides its renderer at 0; Show brings it back, and it fades out again by itself.
    public class MaterialFader : MonoBehaviour
    {
        const float kStep = 0.03f;
        const float kRate = 0.5f;

        // The fade value of the shader the object draws with: a setting of the component.
        public string valueProperty = "_Fade";
        public float value;
        public float stepTime;
        // Whether the renderer is shown, as this component last set it.
        public bool shown = true;

        void Start()
        {
            Renderer own = renderer;
            if (own != null)
                value = own.material.GetFloat(valueProperty);
        }

        public void Show(float v)
        {
            SetShown(true);
            value = Mathf.Clamp(v, 0f, 1f);
        }

        void SetShown(bool show)
        {
            shown = show;
            Renderer own = renderer;
            if (own != null)
                own.enabled = show;
        }

        void Update()
        {
            stepTime += Time.deltaTime;
            if (stepTime < kStep)
                return;
            value -= kRate * stepTime;
            if (value <= 0f)
                SetShown(false);
            Renderer own = renderer;
            if (own != null)
                own.material.SetFloat(valueProperty, value);
            stepTime = 0f;
        }
    }
}
