using TarneEngine;

namespace TarneGame
{
    // Teaches one tutorial step: shows its hint object once the step may show (asked every 50 ms),
    // marks the step when the player has done what it asks, and switches itself off once the step
    // is done, whoever marked it. A subclass says when it may show and which step it is, and fills
    // the shown, shown-frame and done hooks.
    public abstract class TutorialHint : MonoBehaviour
    {
        const float kPollSeconds = 0.05f;

        public GameObject hintObject;
        public bool isShown;
        public bool isDone;
        // The monotonic clock: a device clock set back must not hide the hint until it catches up.
        public float lastCheckTime;
        public bool completeRequested;

        protected abstract bool ShouldShow();

        // What the hint needs on screen before it may show at all.
        protected virtual bool CanShow()
        {
            return true;
        }
        public abstract TutorialManager.TutorialType GetTutorialType();

        // Called once when the step is done. The base gives back what the hint holds.
        protected virtual void OnCompleted()
        {
            ReleaseLocks();
        }

        // What the hint took to keep the player on its step (input locks, collider locks): given
        // back when the step is done, and when the hint goes away shown and unfinished.
        protected virtual void ReleaseLocks()
        {
        }

        protected virtual void UpdateShown()
        {
        }

        protected virtual void OnShown()
        {
        }

        protected virtual void Start()
        {
            isShown = false;
            isDone = false;
            completeRequested = false;
            lastCheckTime = Time.realtimeSinceStartup;
            if (IsTutorialDone(GetTutorialType()))
            {
                isDone = true;
                gameObject.SetActive(false);
            }
            else
                HideHintObject();
        }

        protected virtual void Update()
        {
            if (isDone)
                return;
            if (isShown)
                UpdateShown();
            else
            {
                float now = Time.realtimeSinceStartup;
                if (now - lastCheckTime > kPollSeconds)
                {
                    lastCheckTime = now;
                    if (CanShow() && ShouldShow())
                    {
                        if (hintObject != null)
                            hintObject.SetActive(true);
                        isShown = true;
                        OnShown();
                        FlowLog.Write("tutorial: step " + (int)GetTutorialType() + " shown");
                    }
                }
            }
            if (completeRequested)
                TutorialManager.Instance.MarkStepDone(GetTutorialType());
            if (IsTutorialDone(GetTutorialType()))
            {
                OnCompleted();
                isDone = true;
                gameObject.SetActive(false);
                FlowLog.Write("tutorial: step " + (int)GetTutorialType() + " done");
            }
        }

        protected virtual void OnDestroy()
        {
            if (isShown && !isDone)
                ReleaseLocks();
        }

        public static bool IsTutorialDone(TutorialManager.TutorialType step)
        {
            return TutorialManager.Instance.IsStepDone(step);
        }

        public void RequestComplete()
        {
            completeRequested = true;
        }

        public void Rearm()
        {
            HideHintObject();
            isShown = false;
        }

        public void HideHintObject()
        {
            if (hintObject != null)
                hintObject.SetActive(false);
        }
    }
}
