using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // An item's small icon in the item screens. A finger held on it past 200 ms opens the item's
    // detail popup, once per press.
    public class ItemIcon : MonoBehaviour
    {
        public const double kHoldMs = 200.0;
        static readonly DateTime s_Epoch = DateTime.Now;

        // The local time, read from the engine's real-time clock, which runs on while an item screen
        // pauses the game.
        public static Func<DateTime> clock = () => s_Epoch.AddSeconds(Time.realtimeSinceStartup);

        public UiLabel nameLabel;
        public UiLabel secondLabel;
        // The quality frame the icon builder names.
        public UiSprite frameSprite;
        public ItemData item;
        public DateTime pressStart;
        public bool pressed;
        public bool detailShown;

        // The item's picture, shown in place of the caption for an icon of an item.
        public UiSprite pictureSprite;

        public void SetName(string text)
        {
            if (nameLabel != null)
                nameLabel.SetText(text);
        }

        // An item's icon name is the key of its picture: where the picture's atlas holds it, the
        // picture shows and the caption, which would print the key, goes.
        public void ShowPicture(string spriteName)
        {
            UiAtlas atlas = pictureSprite != null ? pictureSprite.atlas : null;
            if (atlas == null || string.IsNullOrEmpty(spriteName))
                return;
            bool held = false;
            foreach (UiAtlas.Sprite sprite in atlas.spriteList)
                held |= sprite != null && sprite.name == spriteName;
            if (!held)
                return;
            pictureSprite.SetSpriteName(spriteName);
            pictureSprite.gameObject.SetActive(true);
            if (nameLabel != null)
                nameLabel.gameObject.SetActive(false);
        }

        // The second label starts hidden and shows only while it has a text.
        public void SetSecondText(string text)
        {
            if (secondLabel == null)
                return;
            secondLabel.SetText(text);
            secondLabel.gameObject.SetActive(!string.IsNullOrEmpty(text));
        }

        public void SetItem(ItemData value)
        {
            item = value;
        }

        public void OnPress(bool down)
        {
            pressed = down;
            if (down)
                pressStart = clock();
            else
                detailShown = false;
        }

        void Update()
        {
            if (!pressed || detailShown)
                return;
            double held = (clock() - pressStart).TotalMilliseconds;
            if (held > kHoldMs && item != null)
            {
                detailShown = true;
                ItemDetailPopup popup = ItemDetailPopup.Instance;
                if (popup != null)
                    popup.OpenSimple(item, true);
            }
        }
    }
}
