using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The hero's health and energy as bars with their numbers; each widget may be left unset.
    public class HealthEnergyBars : MonoBehaviour
    {
        public UiSprite healthFill;
        public UiLabel healthLabel;
        public UiSprite energyFill;
        public UiLabel energyLabel;

        void Update()
        {
            Player player = GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null;
            if (player == null)
                return;
            Draw(healthFill, healthLabel, player.Health, player.maxHealth);
            Draw(energyFill, energyLabel, player.ValuePool, player.maxValue);
        }

        // An empty maximum shows an empty bar rather than dividing by it.
        static void Draw(UiSprite fill, UiLabel label, int value, int maximum)
        {
            HudFrameWidgets.SetFill(fill, maximum > 0 ? (float)value / maximum : 0f);
            HudFrameWidgets.SetText(label, value + GameLiterals.Hud.EquipmentSeparator + maximum);
        }
    }
}
