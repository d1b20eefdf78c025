using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Uses the selected item; it takes taps, and its look is on, only while that item is usable.
    public class UseButton : SlotButtonBase
    {
        Collider mCollider;

        void OnClick()
        {
            if (CanAct)
                ItemSlot.selected.Use();
        }

        void Update()
        {
            if (mCollider == null)
                mCollider = GetComponent<Collider>();
            if (mCollider == null)
                return;
            bool usable = ItemSlot.selected != null && ItemSlot.selected.IsUsable();
            if (usable == mCollider.enabled)
                return;
            mCollider.enabled = usable;
            foreach (UiButton look in GetComponentsInChildren<UiButton>(true))
                if (look.tweenTarget != null)
                    WidgetTools.SetActiveState(look.tweenTarget, usable);
        }
    }
}
