namespace TarneGame
{
    // The argument of a HoldButtonNotifier's message: its parameter and what happened.
    public class HoldButtonEvent
    {
        public object parameter;
        public HoldEventKind kind;

        public HoldButtonEvent(object parameter, HoldEventKind kind)
        {
            this.parameter = parameter;
            this.kind = kind;
        }
    }
}
