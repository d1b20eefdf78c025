using TarneEngine;

namespace TarneKits.Widgets
{
    // Moves its object's local position from one point to another.
    public class UiTweenPosition : UiTween
    {
        public Vector3 from;
        public Vector3 to;

        Transform mTrans;

        public Transform cachedTransform { get { if (mTrans == null) mTrans = transform; return mTrans; } }

        public Vector3 position
        {
            get { return cachedTransform.localPosition; }
            set { cachedTransform.localPosition = value; }
        }

        // from * (1 - f) + to * f, so that f = 1 is exactly to.
        protected override void OnUpdate(float factor, bool isFinished)
        {
            cachedTransform.localPosition = from * (1f - factor) + to * factor;
        }

        public static UiTweenPosition Begin(GameObject go, float duration, Vector3 position)
        {
            UiTweenPosition tween = Begin<UiTweenPosition>(go, duration);
            tween.from = tween.position;
            tween.to = position;
            if (duration <= 0f)
            {
                tween.Sample(1f, true);
                tween.enabled = false;
            }
            return tween;
        }
    }
}
