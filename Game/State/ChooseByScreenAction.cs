using TarneKits;

namespace TarneGame
{
    // Event A at once while the world is ready and neither the dialog screen (17) nor the talk (21)
    // shows; otherwise event B after two seconds.
    public class ChooseByScreenAction : StateAction
    {
        public const float WaitSeconds = 2f;
        const int kDialogScene = 17;
        const int kTalkScene = 21;

        public ChartEvent eventA;
        public ChartEvent eventB;

        public override void Reset()
        {
            eventA = new ChartEvent(null);
            eventB = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            SceneController controller = ActionFlow.Controller;
            int scene = controller != null ? controller.Current : -1;
            if (scene == kDialogScene || scene == kTalkScene || !WorldSceneController.IsReady)
            {
                if (eventB != null && eventB.IsSet)
                    Machine.SendEventAfter(eventB.Name, WaitSeconds);
                return;
            }
            Send(eventA);
        }
    }
}
