namespace TarneGame
{
    // The screens' scene requests to the game's flow controller, ignored while there is none.
    public static class FlowRequests
    {
        public static void Request(int scene)
        {
            SceneChangeRequest flow = GameApp.Instance.MainController;
            if (flow != null)
                flow.Set(scene, false, false, false);
        }

        // Back to the scene shown before the current one.
        public static void ReturnToPrevious()
        {
            SceneChangeRequest flow = GameApp.Instance.MainController;
            if (flow != null)
                flow.Set(flow.previousState, false, false, false);
        }
    }
}
