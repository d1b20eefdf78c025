using TarneEngine;

namespace TarneGame
{
    // Shows the loading-tip panel until the level's bundles are loaded and the ready clip played,
    // tells the listener (true), then fades in from white with the camera's kick. While it runs
    // the HUD's controls are locked and the hero stands still. Started by activation; deactivates
    // itself at the end of the fade.
    public class EntryTransition : MonoBehaviour
    {
        const string kLog = "entry: ";

        public EntryFade fade;
        public LoadingTipPanel tipPanel;
        // Hidden once the tip panel is done.
        public GameObject hiddenWhenDone;
        [System.NonSerialized] public ITransitionListener listener;
        public bool started;

        readonly TransitionLocks mLocks = new TransitionLocks();
        bool mMovementLocked;

        void OnEnable()
        {
            FlowLog.Write(kLog + "shown in " + Application.loadedLevelName);
            if (tipPanel != null)
                tipPanel.gameObject.SetActive(true);
            if (fade != null)
                fade.gameObject.SetActive(false);
            started = false;
        }

        void OnDisable()
        {
            GiveBack();
        }

        void Update()
        {
            if (!started && GameApp.Instance.mainController != null && FlowStarted() && TutorialGates.IsLevelTutorialDone())
            {
                started = true;
                mLocks.Take(true);
                LockMovement(true);
            }
            if (tipPanel != null && tipPanel.gameObject.activeSelf)
            {
                if (!tipPanel.IsDone())
                    return;
                SetActive(tipPanel.waitingObject, false);
                SetActive(tipPanel.readyObject, false);
                tipPanel.gameObject.SetActive(false);
                if (fade != null)
                {
                    fade.gameObject.SetActive(true);
                    fade.Play();
                }
                SetActive(hiddenWhenDone, false);
                FlowLog.Write(kLog + "the loading tip done, fading in from white");
                ITransitionListener told = listener;
                if (told != null)
                    told.OnTransitionDone(true);
                return;
            }
            if (fade != null && !fade.IsDone())
                return;
            FlowLog.Write(kLog + "faded in, " + (started ? "the controls given back" : "no controls were taken"));
            gameObject.SetActive(false);
            GiveBack();
        }

        // The level's flow has started when its world controller is ready; another flow passes.
        static bool FlowStarted()
        {
            return !(GameApp.Instance.mainController is WorldSceneController) || WorldSceneController.IsReady;
        }

        void GiveBack()
        {
            mLocks.Release();
            if (mMovementLocked)
                LockMovement(false);
        }

        void LockMovement(bool locked)
        {
            mMovementLocked = locked;
            if (locked == false && GameApp.Instance.levelContext == null)
                return;
            var hero = GameApp.Instance.GetWorldState().LocalPlayer as LocalHero;
            if (hero != null && hero.controller != null)
                hero.controller.MovementLocked = locked;
        }

        static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }
    }
}
