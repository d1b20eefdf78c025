using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // A damage-direction marker fading out over 80 frames.
    public class HitDirectionMarker
    {
        const float kFadePerFrame = 0.0125f;

        public CompassMarker marker;
        public UiWidget widget;
        public float alpha = 1f;

        public HitDirectionMarker(CompassMarker compassMarker)
        {
            marker = compassMarker;
            widget = compassMarker != null ? compassMarker.GetComponent<UiWidget>() : null;
        }

        public void Fade()
        {
            alpha -= kFadePerFrame;
            if (widget != null)
            {
                Color c = widget.color;
                widget.SetColor(new Color(c.r, c.g, c.b, alpha));
            }
        }

        // 80 steps of 0.0125 in floats land a hair above 0: half a step counts as none.
        public bool IsFaded()
        {
            return alpha <= kFadePerFrame * 0.5f;
        }

        // The widget shows fully again; the fade goes on from where it was.
        public void ResetAlpha()
        {
            if (widget != null)
            {
                Color c = widget.color;
                widget.SetColor(new Color(c.r, c.g, c.b, 1f));
            }
        }
    }
}
