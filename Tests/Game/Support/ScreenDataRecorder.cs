namespace TarneGame.Tests
{
    // A screen-manager listener that counts the reloads of screen data it hears while registered.
    public sealed class ScreenDataRecorder : IScreenDataListener
    {
        public int reloads;

        public void OnLoadScreenData()
        {
            ++reloads;
        }
    }
}
