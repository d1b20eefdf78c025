using System.Collections.Generic;
using TarneKits.Widgets;

namespace TarneGame
{
    // Fades every widget of its object and its descendants together.
    public class WidgetGroupAlphaTween : UiTween
    {
        public List<UiWidget> widgets = new List<UiWidget>();
        public float from;
        public float to;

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
            WidgetTweenMath.ApplyAlpha(widgets, WidgetTweenMath.Lerp(from, to, factor));
        }
    }
}
