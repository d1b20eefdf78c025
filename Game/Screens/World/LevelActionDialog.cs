using TarneEngine;

namespace TarneGame
{
    // What a level action dialog's choice does to the level it was opened for.
    public interface ILevelAction
    {
        void Apply(byte levelNumber);
    }

    // Scene 29: the player picks one of two actions for a level, confirms (or double-taps a quick
    // button) or cancels, and the scene that opened the dialog is asked for again. The level and
    // the scene to return to outlive the scene change.
    public class LevelActionDialog : InteractiveElement
    {
        public const int kScene = 29;
        public const byte kDefaultReturnScene = 6;
        const string kLog = "level action: ";

        public static byte PendingLevel;
        public static byte ReturnScene = kDefaultReturnScene;

        public GameObject confirmButton;
        public GameObject cancelButton;
        public GameObject quickButtonA;
        public GameObject quickButtonB;
        public GameObject choiceA;
        public GameObject choiceB;
        [System.NonSerialized] public ILevelAction chosenAction;

        public static void OpenForLevel(byte levelNumber)
        {
            PendingLevel = levelNumber;
            ReturnScene = kDefaultReturnScene;
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow != null)
                flow.Set(kScene, false, false, true);
        }

        public static void OpenForCurrentLevel()
        {
            WorldState world = GameApp.Instance.worldState;
            OpenForLevel(world != null ? world.LevelId : (byte)0);
        }

        public static void ReturnToScene()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow != null)
                flow.Set(ReturnScene, false, false, true);
        }

        protected override void Open()
        {
            base.Open();
            AddListeners(confirmButton);
            AddListeners(cancelButton);
            AddListeners(quickButtonA);
            AddListeners(quickButtonB);
            AutoClose = true;
        }

        public void OnChoiceA(bool isChecked)
        {
            if (isChecked)
                chosenAction = FindAction(choiceA);
        }

        public void OnChoiceB(bool isChecked)
        {
            if (isChecked)
                chosenAction = FindAction(choiceB);
        }

        public static ILevelAction FindAction(GameObject choice)
        {
            if (choice == null)
                return null;
            foreach (MonoBehaviour component in choice.GetComponents<MonoBehaviour>())
                if (component is ILevelAction)
                    return (ILevelAction)component;
            return null;
        }

        // With no action chosen the dialog stays: there is nothing to confirm yet.
        bool ApplyChosen()
        {
            if (chosenAction == null)
            {
                Debug.Log(kLog + "no action chosen");
                return false;
            }
            chosenAction.Apply(PendingLevel);
            return true;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == confirmButton)
            {
                if (ApplyChosen())
                    ReturnToScene();
            }
            else if (button == cancelButton)
                ReturnToScene();
        }

        public override void OnButtonDoubleClick(GameObject button)
        {
            if (button != null && (button == quickButtonA || button == quickButtonB) && ApplyChosen())
                ReturnToScene();
        }

        public override void RequestClose()
        {
            base.RequestClose();
            ReturnToScene();
        }
    }
}
