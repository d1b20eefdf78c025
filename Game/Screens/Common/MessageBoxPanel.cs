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
                Blocker.size = new Vector3(Screen.width, Screen.height, 0f);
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
