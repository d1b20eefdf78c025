namespace TarneGame
{
    // Told once when a pop-up it opened has closed.
    public interface IPopupClosedListener
    {
        void OnPopupClosed();
    }
}
