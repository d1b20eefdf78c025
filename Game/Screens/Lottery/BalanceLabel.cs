using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The character's ordinary balance, redrawn only when it changed.
    public class BalanceLabel : MonoBehaviour
    {
        public UiLabel Label;
        int mShown = int.MinValue;

        void Update()
        {
            PlayerData data = GameApp.Instance.playerData;
            if (Label == null || data == null)
                return;
            int value = data.GetGold();
            if (value == mShown)
                return;
            mShown = value;
            Label.text = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }
    }
}
