using TarneEngine;

namespace TarneGame
{
    // Fades the screen to black with the HUD's controls locked, then shows the next object, gives
    // the controls back and tells the listener (false). Started by activation; deactivates itself.
    public class ExitTransition : MonoBehaviour
    {
        public ExitFade fade;
        public GameObject nextObject;
        // Set by the switcher's show; null finishes silently.
        [System.NonSerialized] public ITransitionListener listener;

        readonly TransitionLocks mLocks = new TransitionLocks();

        void OnEnable()
        {
            mLocks.Take(TutorialGates.IsFirstGroupDone());
            if (fade != null)
                fade.StartFadeOut();
        }

        void OnDisable()
        {
            mLocks.Release();
        }

        void Update()
        {
            if (fade != null && !fade.IsFadedOut())
                return;
            gameObject.SetActive(false);
            if (nextObject != null)
                nextObject.SetActive(true);
            mLocks.Release();
            ITransitionListener told = listener;
            if (told != null)
                told.OnTransitionDone(false);
        }
    }
}
