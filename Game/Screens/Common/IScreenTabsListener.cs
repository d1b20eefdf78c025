namespace TarneGame
{
    // Told about every tab event the strip accepts.
    public interface IScreenTabsListener
    {
        void OnTabEvent(ScreenTabEvent e);
    }
}
