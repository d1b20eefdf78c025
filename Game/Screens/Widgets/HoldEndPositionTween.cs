using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Arrives early and holds: the move takes the duration less hold seconds, then the object
    // stays at to.
    public class HoldEndPositionTween : UiTweenPosition
    {
        public float hold;

        protected override void OnUpdate(float factor, bool isFinished)
        {
            position = PositionAt(from, to, hold, duration, factor);
        }

        // A hold as long as the duration (or longer) leaves no time for the move: from at the
        // start, to for any later factor.
        public static Vector3 PositionAt(Vector3 from, Vector3 to, float hold, float duration, float f)
        {
            float p = duration > 0f ? hold / duration : 1f;
            p = p < 0f ? 0f : p > 1f ? 1f : p;
            float moving = 1f - p;
            if (moving < f)
                return to;
            if (moving <= 0f)
                return from;
            float t = f / moving;
            return from * (1f - t) + to * t;
        }
    }
}
