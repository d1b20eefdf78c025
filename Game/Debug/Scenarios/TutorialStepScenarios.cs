using System.Collections;
using TarneEngine;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame
{
    // A first launch's new character in Area1, taught the first steps by the hints the level start
    // made (Tests/Game/Scenarios/TutorialFirstSteps.input): the move hint locks every control; the stick walks the hero past 6 units; a look drag turns the view past 60 degrees;
    // the press hint points at control 6, a tap on control 4 does nothing, the tap on 6 ends the
    // step. After each step every lock and the touch blocker are given back.
    [Scenario("TutorialFirstSteps")]
    public sealed class TutorialFirstStepsScenario : Scenario
    {
        static TutorialManager Tutorial { get { return TutorialManager.Instance; } }

        static bool BlockerOn()
        {
            Camera main = Camera.main;
            Transform child = main != null ? main.transform.Find(GameLiterals.InputBlocker) : null;
            Collider blocker = child != null ? child.GetComponent<Collider>() : null;
            return blocker != null && blocker.enabled;
        }

        static T Hint<T>() where T : TutorialHint
        {
            GameObject root = Tutorial.tutorialRoot;
            T[] hints = root != null ? root.GetComponentsInChildren<T>(true) : new T[0];
            return hints.Length > 0 ? hints[0] : null;
        }

        static void CheckReleased(ScenarioDriver driver, HudControlPanel panel, string step)
        {
            PlayerInputController controller = GameApp.Instance.worldState.LocalPlayer.controller;
            driver.Check(panel.LockedControls.Count == 0 && !BlockerOn(), step + ": the controls and the blocker given back");
            driver.Check(controller.AttackEnabled && controller.command.SecondActionEnabled && !controller.MovementLocked,
                         step + ": the hero's actions given back");
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            driver.Check(!Tutorial.IsFirstGroupDone() && !TutorialGates.IsFirstGroupDone(), "a first launch: the first steps to learn");
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null && GameHudRoot.Instance != null, 10, "Area1's HUD");
            driver.Check(Tutorial.tutorialRoot != null && FlowLog.Contains("tutorial: first steps shown"), "the level start made the tutorial");
            HudControlPanel panel = GameHudRoot.Instance.ControlPanel;

            MoveTutorialHint move = Hint<MoveTutorialHint>();
            yield return driver.WaitFor(() => move != null && move.isShown, 3, "the move hint");
            driver.Check(panel.LockedControls.Count >= HudControlPanel.kLockable && BlockerOn(), "the move hint locks every control and blocks touches: " +
                         panel.LockedControls.Count + " locked, blocker " + BlockerOn());
            for (int control = 0; control < HudControlPanel.kLockable; ++control)
                driver.Check(panel.LockedControls.Contains(control), "control " + control + " locked");
            float until = Time.time + 20f;
            while (!Tutorial.IsStepDone(Step.Move) && Time.time < until)
                yield return null;
            driver.Check(Tutorial.IsStepDone(Step.Move), "the stick walks the hero past 6 units: " + move.distance + " at frame " + Time.frameCount +
                         ", held " + UserStateHUD.Instance.StickState.StickHeld + ", paused " + GameApp.Instance.worldState.LocalPlayer.controller.Paused);
            driver.Check(move.distance > MoveTutorialHint.kDistance, "walked " + move.distance);
            FlowLog.Write("tutorial: step 0 done after " + move.distance.ToString("0.0") + " units");
            yield return null;
            CheckReleased(driver, panel, "step 0");

            LookTutorialHint look = Hint<LookTutorialHint>();
            yield return driver.WaitFor(() => look != null && look.isShown, 3, "the look hint");
            driver.Check(BlockerOn() && panel.LockedControls.Count >= HudControlPanel.kLockable, "the look hint fences the controls in");
            yield return driver.WaitFor(() => Tutorial.IsStepDone(Step.Look), 12, "a look drag past 60 degrees");
            FlowLog.Write("tutorial: step 1 done after " + look.angle.ToString("0") + " degrees");
            yield return null;
            CheckReleased(driver, panel, "step 1");

            PressControlTutorialHint press = Hint<PressControlTutorialHint>();
            yield return driver.WaitFor(() => press != null && press.isShown, 3, "the press hint");
            GameObject six = panel.GetControlObject(PressControlTutorialHint.kControl);
            driver.Check(press.target == six && six != null, "the hint points at control 6");
            driver.Check(press.pointer == null || press.pointer.transform.localPosition == six.transform.localPosition, "its pointer sits on control 6");
            driver.Check(!panel.LockedControls.Contains(6) && panel.LockedControls.Contains(4), "control 6 alone open");
            bool fourPressed = false;
            TarneKits.Widgets.UiEventListener.Get(panel.GetControlObject(4)).onPress += (go, pressed) => fourPressed = true;
            yield return driver.WaitFor(() => fourPressed, 12, "the tap on control 4");
            yield return new WaitForSeconds(0.2f);
            driver.Check(!Tutorial.IsStepDone(Step.PressControl) && press.isShown, "a tap on control 4 is ignored");
            yield return driver.WaitFor(() => Tutorial.IsStepDone(Step.PressControl), 12, "the tap on control 6");
            yield return null;
            CheckReleased(driver, panel, "step 2");
            FlowLog.Write("tutorial: steps 0-2 done");
        }
    }
}
