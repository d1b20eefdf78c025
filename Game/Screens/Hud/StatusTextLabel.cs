using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The hero's status text while the hero is in play.
    public class StatusTextLabel : MonoBehaviour
    {
        public UiLabel label;

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            bool active = state.IsPlayerActive();
            HudFrameWidgets.Show(label, active);
            if (active)
                HudFrameWidgets.SetText(label, state.GetStatusText());
        }
    }
}
