using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One prepared panel of the message box: its label, the handler of its buttons, and a
    // full-screen collider that keeps touches from what lies behind it.
    public class MessageBoxPanel : MonoBehaviour
    {
        public static IMessageBoxHandler NullHandler = new NullMessageBoxHandler();

        public UiLabel Label;
        public IMessageBoxHandler Handler;
        public BoxCollider Blocker;
        MessageId mMessageId;
        bool mIsModal;
        byte mKind;

        public MessageId MessageId { get { return mMessageId; } set { mMessageId = value; } }
        public bool IsModal { get { return mIsModal; } set { mIsModal = value; } }
        public byte Kind { get { return mKind; } set { mKind = value; } }

        void Awake()
        {
            NullHandler = new NullMessageBoxHandler();
            if (Handler == null)
                Handler = NullHandler;
        }

        void Start()
        {
            Blocker = GetComponent<Collider>() as BoxCollider;
            if (Blocker != null)
            {
                Vector3 screen = ScreenSize(WidgetTools.FindInParents<UiRoot>(gameObject), Screen.width, Screen.height);
                WidgetTools.SizeBlocker(Blocker, screen.x, screen.y);
            }
        }

        // The whole screen in the UI's units: under a root that scales the UI to its height, the
        // screen is that height tall and as wide as its aspect; elsewhere its pixels.
        public static Vector3 ScreenSize(UiRoot root, int width, int height)
        {
            if (root == null || height <= 0)
                return new Vector3(width, height, 0f);
            float h = root.activeHeight;
            return new Vector3(h * width / height, h, 0f);
        }

        public void SetHandler(IMessageBoxHandler handler)
        {
            if (handler != null)
                Handler = handler;
        }

        public void NotifyHandler(int value)
        {
            (Handler ?? NullHandler).OnMessageBoxButton(this, value);
        }
    }
}
