using TarneKits.Widgets;

namespace TarneGame
{
    // Turns its object through world Euler angles (degrees, from and to of the position tween),
    // without wrapping, so that 0 to 720 turns twice.
    public class EulerRotationTween : UiTweenPosition
    {
        protected override void OnUpdate(float factor, bool isFinished)
        {
            cachedTransform.eulerAngles = WidgetTweenMath.Lerp(from, to, factor);
        }
    }
}
