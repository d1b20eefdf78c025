using System;
using System.Collections.Generic;
using TarneKits.Widgets;

namespace TarneGame
{
    // Fades a widget group out and back within one run when pingPong is set: the factor's middle
    // shows from, both ends show to.
    public class PingPongAlphaTween : UiTween
    {
        public List<UiWidget> widgets = new List<UiWidget>();
        public float from;
        public float to;
        public bool pingPong;

        void Start()
        {
            CollectWidgets();
        }

        public void CollectWidgets()
        {
            WidgetTweenMath.CollectWidgets(gameObject, widgets);
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            float g = pingPong ? 2f * Math.Abs(factor - 0.5f) : factor;
            WidgetTweenMath.ApplyAlpha(widgets, WidgetTweenMath.Lerp(from, to, g));
        }
    }
}
