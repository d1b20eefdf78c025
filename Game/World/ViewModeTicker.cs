namespace TarneGame
{
    // Declared ahead of the world services' timed calls: the call a weapon's view mode keeps in the
    // level's timed calls, with its interval in seconds and its 8-bit flag, clear when made.
    public class ViewModeTicker
    {
        public readonly float interval;
        public byte flag;

        public ViewModeTicker(float interval)
        {
            this.interval = interval;
        }
    }
}
