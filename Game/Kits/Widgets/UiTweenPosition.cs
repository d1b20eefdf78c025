using TarneEngine;

namespace TarneKits.Widgets
{
    // Moves its object's local position from one point to another.
    public class UiTweenPosition : UiTween
    {
        public Vector3 from;
        public Vector3 to;

        Transform mTrans;

        // Kept by reference: an object's own transform goes only with the object.
        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        public Vector3 position
        {
            get { return cachedTransform.localPosition; }
            set { cachedTransform.localPosition = value; }
        }

        // from * (1 - f) + to * f, so that f = 1 is exactly to; spelt out, as it runs for every
        // tween every frame.
        protected override void OnUpdate(float factor, bool isFinished)
        {
            float k = 1f - factor;
            Transform t = mTrans;
            if ((object)t == null)
                t = cachedTransform;
            t.localPosition = new Vector3(from.x * k + to.x * factor, from.y * k + to.y * factor, from.z * k + to.z * factor);
        }

        public static UiTweenPosition Begin(GameObject go, float duration, Vector3 position)
        {
            UiTweenPosition tween = Begin<UiTweenPosition>(go, duration);
            tween.from = tween.position;
            tween.to = position;
            return tween;
        }
    }
}
