using TarneKits;

namespace TarneGame
{
    // Once quest 101 is done, its entry opens scene 34 keeping the scene it leaves; the event follows
    // half a second later (unless scene 34 shows), or two seconds later while the quest is not done.
    public class QuestGatedPanelAction : StateAction
    {
        public const int GateQuest = 101;
        public const int PanelScene = ScreenRequests.GatedScene;
        public const float DoneSeconds = 0.5f;
        public const float OpenSeconds = 2f;

        public ChartEvent chartEvent;

        public override void Reset()
        {
            chartEvent = new ChartEvent(null);
        }

        protected virtual bool KeepsPreviousScene { get { return true; } }

        protected static bool GateDone
        {
            get { return GameApp.Instance.playerData.questLog.IsCompleted(GateQuest); }
        }

        public override void OnEnter()
        {
            if (GateDone && ActionFlow.Controller != null)
                Open();
        }

        protected virtual void Open()
        {
            ScreenRequests.OpenScene34(KeepsPreviousScene);
        }

        public override void OnUpdate()
        {
            if (chartEvent == null || !chartEvent.IsSet)
                return;
            if (!GateDone)
            {
                Machine.SendEventAfter(chartEvent.Name, OpenSeconds);
                return;
            }
            SceneController controller = ActionFlow.Controller;
            if (controller == null || controller.Current != PanelScene)
                Machine.SendEventAfter(chartEvent.Name, DoneSeconds);
        }
    }
}
