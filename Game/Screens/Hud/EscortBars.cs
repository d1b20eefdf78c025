using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The escorted unit's health and energy in escort levels; the frame that shows them sets no
    // fill, the next ones follow the unit.
    public class EscortBars : MonoBehaviour
    {
        public UiWidget root;
        public UiSprite healthFill;
        public UiSprite energyFill;

        bool AllShown
        {
            get { return Active(root) && Active(healthFill) && Active(energyFill); }
        }

        static bool Active(Component c)
        {
            return c != null && c.gameObject.activeSelf;
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            if (state.FindEscortUnit())
            {
                if (!AllShown)
                {
                    HudFrameWidgets.Show(root, true);
                    HudFrameWidgets.Show(healthFill, true);
                    HudFrameWidgets.Show(energyFill, true);
                    return;
                }
                HudFrameWidgets.SetFill(healthFill, state.GetEscortHealthRatio());
                HudFrameWidgets.SetFill(energyFill, 1f - state.GetEscortEnergyRatio());
            }
            else if (AllShown)
            {
                HudFrameWidgets.Show(root, false);
                HudFrameWidgets.Show(healthFill, false);
                HudFrameWidgets.Show(energyFill, false);
            }
        }
    }
}
