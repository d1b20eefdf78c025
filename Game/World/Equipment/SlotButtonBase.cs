using TarneEngine;

namespace TarneGame
{
    // The equipment screen's item buttons and the pickup prompt.
    public class SlotButtonBase : MonoBehaviour
    {
        public static void CancelDrag()
        {
            if (ItemSlot.source != null)
                ItemSlot.source.CancelDrag();
        }

        // The screen is open, takes touches and a slot is selected.
        protected static bool CanAct
        {
            get
            {
                EquipmentScreen screen = EquipmentScreen.current;
                return screen != null && !screen.inputLocked && ItemSlot.selected != null;
            }
        }
    }
}
