namespace TarneGame
{
    // A screen whose data GameScreenManager.LoadScreenData reloads when the player leaves a screen
    // of the flow: it registers while it is up and reloads its own data, and may leave its screen.
    public interface IScreenDataListener
    {
        void OnLoadScreenData();
    }
}
