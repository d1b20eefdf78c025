using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Scales its object and has the listed grids lay themselves out again.
    public class GridScaleTween : UiTween
    {
        Transform mTrans;
        public List<UiGrid> grids = new List<UiGrid>();
        public Vector3 from = Vector3.one;
        public Vector3 to = Vector3.one;

        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            cachedTransform.localScale = WidgetTweenMath.Lerp(from, to, factor);
            if (grids == null)
                return;
            for (int i = 0; i < grids.Count; ++i)
                if (grids[i] != null)
                    grids[i].repositionNow = true;
        }

        // Starts the kit's plain scale tween on the object towards scale.
        public static UiTweenScale Begin(GameObject go, float duration, Vector3 scale)
        {
            UiTweenScale tween = Begin<UiTweenScale>(go, duration);
            tween.from = tween.scale;
            tween.to = scale;
            return tween;
        }
    }
}
