namespace TarneGame
{
    // The handler of a panel shown without one: a press does nothing.
    public class NullMessageBoxHandler : IMessageBoxHandler
    {
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
        }
    }
}
