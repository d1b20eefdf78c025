using TarneEngine;
using TarneKits.Widgets;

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

        Collider mCollider;

        // The button takes taps, and its look (the targets of its kit buttons) is on, only while
        // `on`: a control that cannot act is not offered.
        protected void TakeTapsWhile(bool on)
        {
            if (mCollider == null)
                mCollider = GetComponent<Collider>();
            if (mCollider == null || on == mCollider.enabled)
                return;
            mCollider.enabled = on;
            foreach (UiButton look in GetComponentsInChildren<UiButton>(true))
                if (look.tweenTarget != null)
                    WidgetTools.SetActiveState(look.tweenTarget, on);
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
