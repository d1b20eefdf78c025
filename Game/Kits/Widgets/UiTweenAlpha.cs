using TarneEngine;

namespace TarneKits.Widgets
{
    // Fades its object's widget.
    public class UiTweenAlpha : UiTween
    {
        public float from = 1f;
        public float to = 1f;

        UiWidget mWidget;

        UiWidget widget
        {
            get
            {
                if (mWidget == null)
                    mWidget = GetComponent<UiWidget>();
                return mWidget;
            }
        }

        protected override bool hasTarget { get { return widget != null; } }

        public float alpha
        {
            get { return widget != null ? widget.alpha : 0f; }
            set { if (widget != null) widget.alpha = value; }
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            alpha = from * (1f - factor) + to * factor;
        }

        public static UiTweenAlpha Begin(GameObject go, float duration, float alpha)
        {
            UiTweenAlpha tween = Begin<UiTweenAlpha>(go, duration);
            tween.from = tween.alpha;
            tween.to = alpha;
            if (duration <= 0f)
            {
                tween.Sample(1f, true);
                tween.enabled = false;
            }
            return tween;
        }
    }
}
