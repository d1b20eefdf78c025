using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Fades a widget's alpha from From to To over the tween; ping-pong goes there and back.
    public class AlphaPulseTween : UiTween
    {
        public UiWidget Widget;
        public float From;
        public float To = 1f;
        public bool PingPong;

        public static float AlphaAt(float factor, float from, float to, bool pingPong)
        {
            float t = pingPong ? 1f - Mathf.Abs(factor - 0.5f) * 2f : factor;
            return from * (1f - t) + to * t;
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            if (Widget == null)
                return;
            Color c = Widget.color;
            Widget.SetColor(new Color(c.r, c.g, c.b, AlphaAt(factor, From, To, PingPong)));
        }
    }
}
