using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The hero's equipment level.
    public class EquipmentLevelLabel : MonoBehaviour
    {
        public UiLabel label;

        void Update()
        {
            HudFrameWidgets.SetText(label, UserStateHUD.Instance.GetEquipmentLevelText());
        }
    }
}
