namespace TarneGame
{
    // A tab's event: its position (0 the current screen's slot, 1 to 5 the others, 99 the back
    // tab) and its kind (1 pressed, 3 released, 0 and 4 the taps that select).
    public struct ScreenTabEvent
    {
        public const int BackTab = 99;
        public const int Pressed = 1;
        public const int Released = 3;
        public const int Tap = 0;
        public const int LongTap = 4;

        public int Position;
        public int Kind;

        public ScreenTabEvent(int position, int kind)
        {
            Position = position;
            Kind = kind;
        }

        public bool Selects { get { return Kind == Tap || Kind == LongTap; } }
    }
}
