namespace TarneGame
{
    // The flow controller the scripted actions read and ask for scenes: the main controller when it
    // is a scene controller (the world's). The launch flow, whose states are not the world's scenes,
    // counts as none, and an action skips the step that needs one.
    public static class ActionFlow
    {
        public static SceneController Controller
        {
            get { return GameApp.Instance.mainController as SceneController; }
        }
    }
}
