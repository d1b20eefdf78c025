using TarneEngine;

namespace TarneKits.Widgets
{
    // Scales its object's local scale from one size to another.
    public class UiTweenScale : UiTween
    {
        public Vector3 from = Vector3.one;
        public Vector3 to = Vector3.one;

        Transform mTrans;

        public Transform cachedTransform { get { if (mTrans == null) mTrans = transform; return mTrans; } }

        public Vector3 scale
        {
            get { return cachedTransform.localScale; }
            set { cachedTransform.localScale = value; }
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            cachedTransform.localScale = from * (1f - factor) + to * factor;
        }

        public static UiTweenScale Begin(GameObject go, float duration, Vector3 scale)
        {
            UiTweenScale tween = Begin<UiTweenScale>(go, duration);
            tween.from = tween.scale;
            tween.to = scale;
            if (duration <= 0f)
            {
                tween.Sample(1f, true);
                tween.enabled = false;
            }
            return tween;
        }
    }
}
