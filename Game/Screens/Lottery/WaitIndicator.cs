using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The busy indicator: a text and a spinner that turns 60 degrees every 200 ms while a request
    // is out. When its time-out passes before Hide, it opens the message box of its id (none for
    // id 0) for the listener with the same text, and hides itself. Times are unscaled real time,
    // so a paused game or a clock change neither stops nor fires it. One indicator at a time; the
    // calls make a bare one (no widgets) when the scene has none, so that time-outs still fire.
    public class WaitIndicator : MonoBehaviour
    {
        public const float SpinStepSeconds = 0.2f;
        public const float SpinStepDegrees = 60f;

        public static WaitIndicator Instance;

        public UiLabel label;
        public Transform spinner;
        // The object shown and hidden; this object when unset.
        public GameObject root;

        public string text = "";
        public float timeoutSeconds;
        public MessageId boxId;
        public IMessageBoxHandler listener;
        public bool modal;
        public bool shown;
        float mShownAt;
        float mLastSpin;

        void Awake()
        {
            Instance = this;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        static WaitIndicator Current
        {
            get
            {
                if (Instance == null)
                    new GameObject("WaitIndicator").AddComponent<WaitIndicator>();
                return Instance;
            }
        }

        public static bool IsShown { get { return Instance != null && Instance.shown; } }

        public static void Show(string text, float timeoutSeconds, MessageId boxId, IMessageBoxHandler listener)
        {
            Current.Open(text, timeoutSeconds, boxId, listener, false);
        }

        public static void ShowModal(string text, float timeoutSeconds, MessageId boxId, IMessageBoxHandler listener)
        {
            Current.Open(text, timeoutSeconds, boxId, listener, true);
        }

        public static void Hide()
        {
            if (Instance != null)
                Instance.Close();
        }

        void Open(string value, float seconds, MessageId id, IMessageBoxHandler handler, bool isModal)
        {
            text = value ?? "";
            timeoutSeconds = seconds;
            boxId = id;
            listener = handler;
            modal = isModal;
            shown = true;
            mShownAt = mLastSpin = Time.realtimeSinceStartup;
            if (label != null)
                label.text = text;
            SetVisible(true);
        }

        void Close()
        {
            shown = false;
            listener = null;
            SetVisible(false);
        }

        void SetVisible(bool visible)
        {
            if (root != null)
                root.SetActive(visible);
        }

        void Update()
        {
            if (!shown)
                return;
            float now = Time.realtimeSinceStartup;
            if (spinner != null)
                while (now - mLastSpin >= SpinStepSeconds)
                {
                    mLastSpin += SpinStepSeconds;
                    spinner.Rotate(0f, 0f, -SpinStepDegrees);
                }
            if (now - mShownAt < timeoutSeconds)
                return;
            MessageId id = boxId;
            IMessageBoxHandler handler = listener;
            string shownText = text;
            bool isModal = modal;
            Close();
            Debug.Log("wait: time-out after " + timeoutSeconds + " s, box " + (int)id);
            if (id == MessageId.None)
                return;
            MessageBox boxes = MessageBox.Instance;
            if (boxes == null)
            {
                Debug.LogWarning("wait: no message box for box " + (int)id);
                return;
            }
            if (isModal)
                boxes.ShowModal(handler, shownText, 2, id);
            else
                boxes.Show(handler, shownText, 2, id);
        }
    }
}
