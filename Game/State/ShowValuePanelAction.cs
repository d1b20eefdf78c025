using TarneKits;

namespace TarneGame
{
    // Opens the talk scene (21) for the owner's character with no text, so that the talk screen
    // offers the character's topics; finishes once the scene has been left.
    public class ShowValuePanelAction : StateAction
    {
        public const int TalkScene = 21;

        protected virtual string PanelText() { return ""; }

        // The text action starts its pages as small talk; this one leaves the talk's mode alone.
        protected virtual void SetMode() { }

        public override void OnEnter()
        {
            NpcTalkScreen.DialogText = PanelText();
            SetMode();
            var zone = Owner.GetComponent<TriggerZone>();
            if (zone != null)
                NpcTalkScreen.NpcId = zone.npcId;
            SceneController controller = ActionFlow.Controller;
            if (controller != null)
                controller.Set(TalkScene, false, true, false);
        }

        // A request not yet carried out still shows the scene before the talk.
        public override void OnUpdate()
        {
            SceneController controller = ActionFlow.Controller;
            if (controller == null || !controller.pending && controller.Current != TalkScene)
                Finished = true;
        }
    }
}
