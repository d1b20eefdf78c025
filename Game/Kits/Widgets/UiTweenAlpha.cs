using TarneEngine;

namespace TarneKits.Widgets
{
    // Fades its object's widget.
    public class UiTweenAlpha : UiTween
    {
        public UiTweenAlpha()
        {
            checksTarget = true;
        }

        public float from = 1f;
        public float to = 1f;

        UiWidget mWidget;

        // Looked up until found; a destroyed one counts as gone without asking the engine.
        UiWidget widget
        {
            get
            {
                if ((object)mWidget == null || mWidget.isDestroyed)
                    mWidget = GetComponent<UiWidget>();
                return (object)mWidget != null && !mWidget.isDestroyed ? mWidget : null;
            }
        }

        protected override bool hasTarget { get { return (object)widget != null; } }

        public float alpha
        {
            get { UiWidget w = widget; return (object)w != null ? w.alpha : 0f; }
            set { UiWidget w = widget; if ((object)w != null) w.alpha = value; }
        }

        // The widget was found alive for this frame's step.
        protected override void OnUpdate(float factor, bool isFinished)
        {
            float a = from * (1f - factor) + to * factor;
            if ((object)mWidget != null)
                mWidget.alpha = a;
            else
                alpha = a;
        }

        public static UiTweenAlpha Begin(GameObject go, float duration, float alpha)
        {
            UiTweenAlpha tween = Begin<UiTweenAlpha>(go, duration);
            tween.from = tween.alpha;
            tween.to = alpha;
            return tween;
        }
    }
}
