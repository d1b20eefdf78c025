using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A straight move from one local position to another with a hop added.
    public class ArcPositionTween : UiTween
    {
        Transform mTrans;
        public Vector3 from;
        public Vector3 to;
        public Vector3 amplitude;

        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            cachedTransform.localPosition = WidgetTweenMath.Lerp(from, to, factor) + WidgetTweenMath.Hop(amplitude, factor);
        }

        // Starts the kit's plain position tween on the object towards position.
        public static UiTweenPosition Begin(GameObject go, float duration, Vector3 position)
        {
            UiTweenPosition tween = Begin<UiTweenPosition>(go, duration);
            tween.from = tween.position;
            tween.to = position;
            return tween;
        }
    }
}
