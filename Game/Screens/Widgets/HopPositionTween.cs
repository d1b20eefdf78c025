using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The kit's straight move with a hop added: the full amplitude half way, none at the ends.
    public class HopPositionTween : UiTweenPosition
    {
        public Vector3 amplitude;

        protected override void OnUpdate(float factor, bool isFinished)
        {
            base.OnUpdate(factor, isFinished);
            cachedTransform.localPosition += WidgetTweenMath.Hop(amplitude, factor);
        }
    }
}
