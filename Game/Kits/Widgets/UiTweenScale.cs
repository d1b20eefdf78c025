using TarneEngine;

namespace TarneKits.Widgets
{
    // Scales its object's local scale from one size to another.
    public class UiTweenScale : UiTween
    {
        public Vector3 from = Vector3.one;
        public Vector3 to = Vector3.one;

        Transform mTrans;

        // Kept by reference: an object's own transform goes only with the object.
        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        public Vector3 scale
        {
            get { return cachedTransform.localScale; }
            set { cachedTransform.localScale = value; }
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            float k = 1f - factor;
            Transform t = mTrans;
            if ((object)t == null)
                t = cachedTransform;
            t.localScale = new Vector3(from.x * k + to.x * factor, from.y * k + to.y * factor, from.z * k + to.z * factor);
        }

        public static UiTweenScale Begin(GameObject go, float duration, Vector3 scale)
        {
            UiTweenScale tween = Begin<UiTweenScale>(go, duration);
            tween.from = tween.scale;
            tween.to = scale;
            return tween;
        }
    }
}
