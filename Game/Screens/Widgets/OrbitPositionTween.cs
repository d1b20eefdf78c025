using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Moves its object along a circle in the xy plane around center, from one angle (degrees) to
    // another.
    public class OrbitPositionTween : UiTween
    {
        Transform mTrans;
        public Vector3 center;
        public float radius;
        public float from;
        public float to;

        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            float theta = WidgetTweenMath.Lerp(from, to, factor) * WidgetTweenMath.Pi / 180f;
            cachedTransform.localPosition = center + new Vector3(radius * (float)Math.Cos(theta), radius * (float)Math.Sin(theta), 0f);
        }
    }
}
