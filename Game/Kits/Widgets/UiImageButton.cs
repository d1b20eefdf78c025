using TarneEngine;

namespace TarneKits.Widgets
{
    // Shows one of three sprites on its target as it rests, is hovered or is pressed. Setting the
    // names and then sending "OnHover" (false) redraws it with them.
    public class UiImageButton : MonoBehaviour
    {
        public UiSprite target;
        public string normalSprite;
        public string hoverSprite;
        public string pressedSprite;

        bool mHovered;

        void OnEnable()
        {
            mHovered = false;
            Show(normalSprite);
        }

        void OnHover(bool isOver)
        {
            mHovered = isOver;
            Show(isOver ? hoverSprite : normalSprite);
        }

        void OnPress(bool isPressed)
        {
            Show(isPressed ? pressedSprite : mHovered ? hoverSprite : normalSprite);
        }

        void Show(string sprite)
        {
            if (target != null && !string.IsNullOrEmpty(sprite))
                target.spriteName = sprite;
        }
    }
}
