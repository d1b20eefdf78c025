using TarneKits;

namespace TarneGame
{
    // Back to the main screen unless it shows; finishes once it no longer shows. Its event is set
    // in scene data but never sent.
    public class ReturnToMainAction : StateAction
    {
        public ChartEvent unusedEvent;

        public override void Reset()
        {
            unusedEvent = new ChartEvent(null);
        }

        static SceneController Controller { get { return ActionFlow.Controller; } }

        public override void OnEnter()
        {
            SceneController controller = Controller;
            GameScreenManager screens = GameScreenManager.Instance;
            if (controller != null && controller.Current != GameScreenManager.MainMenuScene && screens != null)
                screens.ReturnToMain();
        }

        // A request not yet carried out still counts as the main screen's.
        public override void OnUpdate()
        {
            SceneController controller = Controller;
            if (controller == null || !controller.pending && controller.Current != GameScreenManager.MainMenuScene)
                Finished = true;
        }
    }
}
