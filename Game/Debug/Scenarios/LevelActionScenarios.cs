using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The level action dialog over the World hub, opened as a character's level-action topic opens
    // it: confirm with nothing checked keeps it, the checked choice wins, a single tap on a quick
    // button does nothing and a double tap launches the choice's stage mode for the pending level,
    // then the flow is back on the main screen with the game running.
    [Scenario("LevelActionPanel")]
    public sealed class LevelActionPanelScenario : Scenario
    {
        static void Send(GameObject target, string message)
        {
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        }

        static LevelActionDialog Dialog()
        {
            return (LevelActionDialog)Object.FindObjectOfType(typeof(LevelActionDialog));
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return LotterySteps.InWorld(driver);
            SceneChangeRequest flow = app.MainController;
            byte here = app.worldState.LevelId;

            LevelActionDialog.OpenForCurrentLevel();
            yield return driver.WaitFor(() => Dialog() != null && Dialog().AutoClose, 5, "panel 29's dialog open");
            LevelActionDialog dialog = Dialog();
            driver.Check(flow.Current == LevelActionDialog.kScene && FlowLog.Contains("panel Panel29 shown"), "the flow at panel 29: " + flow.Current);
            driver.Check(LevelActionDialog.PendingLevel == here && LevelActionDialog.ReturnScene == WorldSceneController.MainScreen,
                         "the hub's level pending, back to the main screen after");
            foreach (LocalizedLabel each in dialog.transform.parent.GetComponentsInChildren<LocalizedLabel>())
            {
                var label = each.GetComponent<UiLabel>();
                driver.Check(label.text.Length > 0 && !label.text.StartsWith("levelaction."), "a caption shows its text: " + label.text);
            }
            yield return driver.Shot("LevelAction.png");

            int mark = FlowLog.Written;
            Send(dialog.confirmButton, "OnClick");
            yield return null;
            driver.Check(Dialog() == dialog && flow.Current == LevelActionDialog.kScene && !FlowLog.ContainsSince(mark, "level action: stage"),
                         "confirm with nothing checked: the dialog stays");
            Send(dialog.choiceA, "OnClick");
            Send(dialog.choiceB, "OnClick");
            driver.Check(!dialog.choiceA.GetComponent<UiCheckbox>().isChecked && dialog.chosenAction == LevelActionDialog.FindAction(dialog.choiceB),
                         "the second choice checked over the first");
            Send(dialog.quickButtonB, "OnClick");
            yield return null;
            driver.Check(Dialog() == dialog && !FlowLog.ContainsSince(mark, "level action: stage"), "a single tap on a quick button does nothing");
            Send(dialog.quickButtonB, "OnDoubleClick");
            driver.Check(FlowLog.ContainsSince(mark, "level action: stage " + here + " in mode " + LevelActionLayout.kPartyMode),
                         "the double tap launches the party choice for the hub's level");
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen && Dialog() == null, 5, "back to the main screen");
            yield return null;
            driver.Check(Time.timeScale == 1f && GameHudRoot.Instance.gameObject.activeInHierarchy, "the game resumed, the HUD back");
            FlowLog.Write("level action: chosen and back");
        }
    }
}
