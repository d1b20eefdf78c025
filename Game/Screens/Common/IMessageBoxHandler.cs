namespace TarneGame
{
    // Hears a message box's button presses: the panel (its MessageId tells the questions apart)
    // and the button's value. The box stays open until the handler hides it.
    public interface IMessageBoxHandler
    {
        void OnMessageBoxButton(MessageBoxPanel panel, int value);
    }
}
