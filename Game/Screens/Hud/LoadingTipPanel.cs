using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The loading panel of the entry transition: a random tip while the level's bundles load, at
    // least 2 s of waiting, then the ready clip for at most 1 s. Times are on the engine's monotonic
    // real-time clock: a calendar clock change neither cuts the wait short nor holds it forever.
    public class LoadingTipPanel : MonoBehaviour
    {
        public const int MinimumWaitMs = 2000;
        public const int MinimumReadyMs = 1000;
        public const string ReadyClip = GameLiterals.HudWidgets.TipReadyClip;

        public GameObject waitingObject;
        public GameObject readyObject;
        public UiLabel tipLabel;
        public GameObject animatedObject;
        public bool ready;
        // Real-time seconds.
        public float waitingStart;
        public float readyStart;

        // On each show rather than once at start: every loading gets its own tip, and the show's
        // waiting state, set right after, is not undone a frame later.
        void OnEnable()
        {
            ShowTip();
        }

        public void ShowTip()
        {
            SetActive(waitingObject, false);
            SetActive(readyObject, false);
            if (tipLabel == null)
                return;
            bool versus = GameApp.Instance.netSession.IsOnline() && GameApp.Instance.netSession.IsVersusMode();
            string key = PlayerProfile.GetRandomTipKey(versus);
            tipLabel.text = LocalizationManager.Instance.GetText(key);
            FlowLog.Write("entry: loading tip " + key + " = " + tipLabel.text);
        }

        public void SetState(bool isReady)
        {
            ready = isReady;
            if (!isReady)
            {
                waitingStart = Time.realtimeSinceStartup;
                SetActive(waitingObject, true);
                return;
            }
            readyStart = Time.realtimeSinceStartup;
            SetActive(waitingObject, false);
            SetActive(readyObject, true);
            Animation clips = animatedObject != null ? animatedObject.animation : null;
            AnimationState state = clips != null ? clips[ReadyClip] : null;
            if (state == null)
                return;
            state.wrapMode = WrapMode.ClampForever;
            state.speed = 1f;
            clips.CrossFade(ReadyClip);
        }

        // Polled each frame by the entry transition.
        public bool IsDone()
        {
            PanelSwitcher switcher = PanelSwitcher.Live;
            if (switcher != null && switcher.hold)
                return false;
            float now = Time.realtimeSinceStartup;
            if (!ready)
            {
                if (GameApp.Instance.BundleRegistry.IsReady() && (now - waitingStart) * 1000f > MinimumWaitMs)
                    SetState(true);
                return false;
            }
            return IsClipDone(ReadyClip, 1f) || (now - readyStart) * 1000f > MinimumReadyMs;
        }

        public bool IsClipDone(string clip, float fraction)
        {
            Animation clips = animatedObject != null ? animatedObject.animation : null;
            AnimationState state = clips != null ? clips[clip] : null;
            if (state == null)
                return false;
            if (state.speed >= 0f)
                return state.time >= state.length * fraction;
            return state.length * (1f - fraction) >= state.time;
        }

        public void RestartWait()
        {
            waitingStart = Time.realtimeSinceStartup;
        }

        static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }
    }
}
