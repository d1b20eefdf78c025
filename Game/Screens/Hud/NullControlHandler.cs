namespace TarneGame
{
    // Stands in for a missing handler, so that a control event never fails.
    public class NullControlHandler : IHudControlHandler
    {
        public void HandleControl(HudControlEvent e)
        {
        }
    }
}
