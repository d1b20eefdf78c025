using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Past the tutorial's first and fifth groups: opens scene 27 with the hero's input locked, and
    // unlocks it and finishes once that scene's panel has closed.
    public class LockedPanelAction : StateAction
    {
        const string kLog = "LockedPanelAction: ";

        static bool GroupsDone
        {
            get { return TutorialGates.IsFirstGroupDone() && TutorialGates.IsFifthGroupDone(); }
        }

        static void LockHero(bool locked)
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (hero != null && hero.controller != null)
                hero.controller.paused = locked;
        }

        public override void OnEnter()
        {
            if (!GroupsDone || ActionFlow.Controller == null)
                return;
            ScreenRequests.OpenScene27();
            LockHero(true);
        }

        public override void OnUpdate()
        {
            // A later request that replaced this one before the flow took it would otherwise keep
            // the hero locked for good.
            if (ScreenRequests.Scene27Open && RequestLost())
            {
                Debug.LogWarning(kLog + "scene " + ScreenRequests.LockedScene + " was never opened, input unlocked");
                ScreenRequests.Scene27Open = false;
            }
            if (ScreenRequests.Scene27Open || !GroupsDone)
                return;
            LockHero(false);
            Finished = true;
        }

        static bool RequestLost()
        {
            SceneController controller = ActionFlow.Controller;
            if (controller == null)
                return true;
            return controller.Current != ScreenRequests.LockedScene && !(controller.pending && controller.Next == ScreenRequests.LockedScene);
        }
    }
}
