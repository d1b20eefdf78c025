using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The quest tracker's text, and a new quest text announced after the HUD state's quest timer
    // with the panel's tweens. The delay is on the engine's monotonic real-time clock: a calendar
    // clock change neither fires it early nor holds it.
    public class DelayedHintPanel : MonoBehaviour
    {
        public UiWidget tint;
        public UiTweenColor tintTween;
        public GameObject panel;
        public UiLabel label;
        public TweenPlayer animator;
        public string pendingText = "";
        // Real-time seconds.
        public float armedAt;
        public bool armed;

        void Start()
        {
            Reset();
            armed = false;
        }

        public void SetText(string s)
        {
            if (label != null)
                label.text = s;
        }

        public void Reset()
        {
            if (tint != null && tintTween != null)
                tint.SetColor(tintTween.from);
            if (panel != null)
                panel.SetActive(false);
            SetText("");
            pendingText = "";
            if (tintTween != null)
                tintTween.enabled = false;
            armed = false;
        }

        public bool IsEmpty()
        {
            return (label == null || label.text == "") && pendingText == "";
        }

        public bool IsShowing(string s)
        {
            return (label != null && label.text == s) || pendingText == s;
        }

        public void Arm(string s)
        {
            armed = true;
            armedAt = Time.realtimeSinceStartup;
            pendingText = s;
        }

        void Update()
        {
            if (!armed)
                return;
            float elapsed = Time.realtimeSinceStartup - armedAt;
            if (!(elapsed > UserStateHUD.Instance.GetQuestTimer()))
                return;
            armed = false;
            if (panel != null)
                panel.SetActive(true);
            UserStateHUD.Instance.MessageQueue.PostFixedNotice();
            if (animator != null)
                animator.PlayForwardThen(OnShown);
            else
                OnShown();
        }

        void OnShown()
        {
            SetText(pendingText);
            pendingText = "";
            if (animator != null)
                animator.PlayReverseThen(OnHidden);
        }

        void OnHidden()
        {
            if (panel != null)
                panel.SetActive(false);
        }
    }
}
