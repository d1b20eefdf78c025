namespace TarneGame
{
    // Throws the selected item into the world once the player has said yes to the screen's
    // question; it takes taps, and its look is on, only while the selected slot holds an item.
    public class DiscardButton : SlotButtonBase
    {
        void OnClick()
        {
            if (CanAct)
                EquipmentScreen.current.AskDiscard(ItemSlot.selected);
        }

        void Update()
        {
            TakeTapsWhile(ItemSlot.selected != null && ItemSlot.selected.ObservedEntry() != null);
        }
    }
}
