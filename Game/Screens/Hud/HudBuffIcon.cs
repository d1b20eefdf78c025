namespace TarneGame
{
    // One buff shown by the HUD: the active item's id object, its label and whole seconds left,
    // and its slot (1 for the special buff type, else -1).
    public class HudBuffIcon
    {
        public object source;
        public string label;
        public float seconds;
        public int slot;
    }
}
