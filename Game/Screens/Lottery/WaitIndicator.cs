using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Blocks the screen while a request is pending: a full-screen collider and an icon turning in
    // 60-degree steps every 200 ms; when the time-out passes first it hides and opens a message
    // box with its text and id for its owner (none for id 0). Both times are unscaled real time,
    // which no clock change moves, so the screen works while the game is paused.
    public class WaitIndicator : UiRealTimeBehaviour
    {
        public const float TurnSeconds = 0.2f;
        const byte kBoxKind = 2;

        public static WaitIndicator Instance;

        public string Text;
        public IMessageBoxHandler Owner;
        public Component IconRoot;
        public Component Blocker;
        // Seconds of Time.realtimeSinceStartup.
        public float StartTime;
        public MessageId MessageId;
        public Vector3 RotationStep = new Vector3(0f, 0f, -60f);
        public float LastTurn;
        public float Timeout;
        public bool Modal;
        public bool Active;

        void Awake()
        {
            WidgetTools.SetActiveState(gameObject, false);
            BoxCollider box = Blocker != null ? Blocker.GetComponent<Collider>() as BoxCollider : null;
            // The kit's blocker depth: physics refuses a box of no depth, and then nothing is blocked.
            if (box != null)
            {
                Vector3 screen = MessageBoxPanel.ScreenSize(WidgetTools.FindInParents<UiRoot>(gameObject), Screen.width, Screen.height);
                WidgetTools.SizeBlocker(box, screen.x, screen.y);
            }
            Instance = this;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void Show(string text, float timeout, MessageId messageId, IMessageBoxHandler owner)
        {
            WidgetTools.SetActiveState(gameObject, true);
            Text = text;
            Timeout = timeout;
            MessageId = messageId;
            Owner = owner;
            LastTurn = StartTime = Time.realtimeSinceStartup;
            Active = true;
            Modal = false;
        }

        public void ShowModal(string text, float timeout, MessageId messageId, IMessageBoxHandler owner)
        {
            Show(text, timeout, messageId, owner);
            Modal = true;
        }

        public void Hide()
        {
            Active = false;
            WidgetTools.SetActiveState(gameObject, false);
        }

        void Update()
        {
            if (!Active)
                return;
            float now = Time.realtimeSinceStartup;
            if (now - LastTurn >= TurnSeconds)
            {
                if (IconRoot != null)
                    IconRoot.transform.Rotate(RotationStep);
                LastTurn = now;
            }
            if (now - StartTime < Timeout)
                return;
            MessageBox box = MessageBox.Instance;
            if (MessageId != MessageId.None && box != null)
            {
                if (Modal)
                    box.ShowModal(Owner, Text, kBoxKind, MessageId);
                else
                    box.Show(Owner, Text, kBoxKind, MessageId);
            }
            Hide();
        }
    }
}
