using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The kit's scale tween with a pulse added: the full amplitude half way, none at the ends.
    public class PulseScaleTween : UiTweenScale
    {
        public Vector3 amplitude;

        protected override void OnUpdate(float factor, bool isFinished)
        {
            base.OnUpdate(factor, isFinished);
            cachedTransform.localScale += WidgetTweenMath.Hop(amplitude, factor);
        }
    }
}
