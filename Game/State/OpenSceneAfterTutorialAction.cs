using TarneKits;

namespace TarneGame
{
    // Once the tutorial's fifth group is done, opens scene 9 and finishes when it has been left;
    // before that it finishes at once.
    public class OpenSceneAfterTutorialAction : StateAction
    {
        public const int Scene = 9;

        static SceneChangeRequest Controller { get { return GameApp.Instance.mainController; } }

        public override void OnEnter()
        {
            SceneChangeRequest controller = Controller;
            if (TutorialGates.IsFifthGroupDone() && controller != null && controller.Current != Scene)
                controller.Set(Scene, false, true, false);
        }

        public override void OnLateUpdate()
        {
            SceneChangeRequest controller = Controller;
            if (!TutorialGates.IsFifthGroupDone() || controller == null || !controller.pending && controller.Current != Scene)
                Finished = true;
        }
    }
}
