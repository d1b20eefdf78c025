namespace TarneGame
{
    // Throws the selected item into the world.
    public class DiscardButton : SlotButtonBase
    {
        void OnClick()
        {
            if (CanAct)
                ItemSlot.selected.Discard();
        }
    }
}
