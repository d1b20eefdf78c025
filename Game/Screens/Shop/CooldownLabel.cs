using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Minutes and seconds to the shop's next restock.
    public class CooldownLabel : MonoBehaviour
    {
        public UiLabel label;
        public bool useTimer = true;
        bool mShown;
        int mShownSeconds;

        // 125 s "2:05", 600 s "10:00"; numbers below 10 get the leading literal.
        public static string Format(float seconds)
        {
            int m = (int)(seconds / 60f);
            int s = (int)(seconds % 60f);
            return Two(m) + GameLiterals.ItemScreens.TimeSeparator + Two(s);
        }

        static string Two(int n)
        {
            return (n < 10 ? GameLiterals.ItemScreens.TimeLeading : "") + n.ToString(CultureInfo.InvariantCulture);
        }

        void Update()
        {
            if (label == null)
                return;
            WorldState world = GameApp.Instance.worldState;
            float seconds = useTimer && world != null ? world.dropTimer.GetRemaining() : 0f;
            // The text changes once a second: built only then.
            int whole = (int)seconds;
            if (mShown && whole == mShownSeconds)
                return;
            mShown = true;
            mShownSeconds = whole;
            label.text = Format(seconds);
        }
    }
}
