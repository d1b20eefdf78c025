using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The profile's Mithril balance, redrawn only when it changed.
    public class MithrilLabel : MonoBehaviour
    {
        public UiLabel Label;
        int mShown = int.MinValue;

        void Update()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            if (Label == null || profile == null)
                return;
            int value = profile.GetValue();
            if (value == mShown)
                return;
            mShown = value;
            Label.text = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }
    }
}
