using TarneKits;

namespace TarneGame
{
    // Once the tutorial's fifth group is done, opens scene 9 and finishes when it has been left;
    // before that it finishes at once.
    public class OpenSceneAfterTutorialAction : StateAction
    {
        public const int Scene = 9;

        static SceneController Controller { get { return ActionFlow.Controller; } }

        public override void OnEnter()
        {
            SceneController controller = Controller;
            if (TutorialGates.IsFifthGroupDone() && controller != null && controller.Current != Scene)
                controller.Set(Scene, false, true, false);
        }

        public override void OnLateUpdate()
        {
            SceneController controller = Controller;
            if (!TutorialGates.IsFifthGroupDone() || controller == null || !controller.pending && controller.Current != Scene)
                Finished = true;
        }
    }
}
