namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class PanelState
    {
        // The screens fill it; a new game clears it.
        public void Reset()
        {
        }
    }
}
