using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A banner of a text and a number that plays its tweens when shown; the HUD queue's hide text
    // switches it off.
    public class CounterBanner : MonoBehaviour
    {
        public UiLabel textLabel;
        public UiLabel valueLabel;
        public TweenPlayer player;

        void Start()
        {
            SetShown(false);
        }

        public void Show(string text, int value)
        {
            if (text == GameLiterals.ScreenTexts.BannerHideText)
            {
                SetShown(false);
                return;
            }
            SetShown(true);
            if (textLabel != null)
                textLabel.text = text;
            if (valueLabel != null)
                valueLabel.text = value.ToString(CultureInfo.InvariantCulture);
            if (player != null)
                player.Play();
        }

        void SetShown(bool shown)
        {
            if (textLabel != null)
                textLabel.gameObject.SetActive(shown);
            if (valueLabel != null)
                valueLabel.gameObject.SetActive(shown);
        }
    }
}
