namespace TarneGame
{
    // A control button's event: the control number (0-22) and the phase (0 tap or press, 1 and 2
    // the two halves of a hold, 3 a release off the button, 4 a double tap).
    public class HudControlEvent
    {
        public const int Tap = 0;
        public const int Press = 1;
        public const int Release = 2;
        public const int ReleaseOff = 3;
        public const int DoubleTap = 4;

        public HudControlEvent(int control, int phase)
        {
            Control = control;
            Phase = phase;
        }

        public int Control { get; set; }
        public int Phase { get; set; }
    }
}
