using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Showing and hiding the frames' widgets only when they change, so a frame that polls every
    // frame touches no panel while nothing moves.
    public static class HudFrameWidgets
    {
        public static void Show(Component widget, bool shown)
        {
            if (widget != null && widget.gameObject.activeSelf != shown)
                widget.gameObject.SetActiveRecursively(shown);
        }

        public static void Show(GameObject go, bool shown)
        {
            if (go != null && go.activeSelf != shown)
                go.SetActiveRecursively(shown);
        }

        public static void SetText(UiLabel label, string text)
        {
            if (label != null && label.text != text)
                label.text = text;
        }

        public static void SetColour(UiWidget widget, Color colour)
        {
            if (widget != null && !widget.color.Equals(colour))
                widget.color = colour;
        }

        public static void SetFill(UiSprite sprite, float amount)
        {
            if (sprite != null && sprite.fillAmount != amount)
                sprite.fillAmount = amount;
        }
    }
}
