namespace TarneGame
{
    // A screen element that GameScreenManager.CloseAll can ask to close: it marks itself and tears
    // its modal state down when it is destroyed.
    public interface IClosableElement
    {
        void RequestClose();
    }
}
