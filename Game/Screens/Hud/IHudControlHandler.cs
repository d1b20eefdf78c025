namespace TarneGame
{
    // What the control panel hands its control events to: the play-mode controller of the mode.
    public interface IHudControlHandler
    {
        void HandleControl(HudControlEvent e);
    }
}
