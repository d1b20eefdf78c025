using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Slides a clipping panel's clip rectangle.
    public class PanelClipTween : UiTween
    {
        public UiPanel panel;
        public Vector4 from;
        public Vector4 to;

        protected override void OnUpdate(float factor, bool isFinished)
        {
            if (panel != null)
                panel.clipRange = WidgetTweenMath.Lerp(from, to, factor);
        }
    }
}
