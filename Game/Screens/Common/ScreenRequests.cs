namespace TarneGame
{
    // Requests for the flow's scenes that the world's scripted actions open.
    public static class ScreenRequests
    {
        public const int LockedScene = 27;
        public const int GatedScene = 34;

        // Raised by OpenScene27; cleared when the world's flow closes scene 27's panel.
        public static bool Scene27Open;

        public static void OpenScene34(bool keepPrevious)
        {
            GameScreenManager.RequestScene(GatedScene, false, false, keepPrevious);
        }

        public static void OpenScene27()
        {
            Scene27Open = true;
            GameScreenManager.RequestScene(LockedScene, false, false, false);
        }
    }
}
