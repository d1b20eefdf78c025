namespace TarneGame
{
    // Uses the selected item; it takes taps, and its look is on, only while that item is usable.
    public class UseButton : SlotButtonBase
    {
        void OnClick()
        {
            if (CanAct)
                ItemSlot.selected.Use();
        }

        void Update()
        {
            TakeTapsWhile(ItemSlot.selected != null && ItemSlot.selected.IsUsable());
        }
    }
}
