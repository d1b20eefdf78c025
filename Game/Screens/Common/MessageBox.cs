using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The game's one dialog service on the UI root: shows one of its prepared panels (kind k is
    // panel k - 1) with a text, an identifier and a handler; a modal box is not replaced until it
    // is hidden. The handler decides when the box closes. While the box is up it is the widget
    // cameras' modal root, so that its blocker keeps every touch from what lies beneath it; a box
    // whose handler (a screen's component) has been destroyed goes with it.
    public class MessageBox : MonoBehaviour
    {
        public static MessageBox Instance;

        public MessageBoxPanel[] Panels = new MessageBoxPanel[0];
        [NonSerialized] public MessageBoxPanel Current;

        void Awake()
        {
            Instance = this;
            NetMessageBoxes.Requested += OnNetBox;
            HideRoot();
            foreach (MessageBoxPanel panel in Panels)
                if (panel != null)
                    panel.gameObject.SetActive(false);
        }

        void OnDestroy()
        {
            NetMessageBoxes.Requested -= OnNetBox;
            ReleaseTouches();
            if (Instance == this)
                Instance = null;
        }

        // Runs only while the box is up (the root is off otherwise). The screen that asked closed
        // under the box, by a key or a flow change: nobody is left to answer its buttons.
        void Update()
        {
            if (Current != null && HandlerGone(Current.Handler))
                Hide();
        }

        // True for a handler that is an engine object already destroyed; plain handlers live on.
        public static bool HandlerGone(IMessageBoxHandler handler)
        {
            var engineObject = handler as TarneEngine.Object;
            return (object)engineObject != null && engineObject == null;
        }

        // The network's refusals: a modal one-button box with the number's text.
        void OnNetBox(int number)
        {
            string text = LocalizationManager.Instance.GetText(NetBoxKey(number));
            ShowModal(NetMessageBoxes.Listener, text, 2, (MessageId)number);
        }

        static string NetBoxKey(int number)
        {
            switch (number)
            {
                case 14: return GameLiterals.TextKeys.NetBox14;
                case 15: return GameLiterals.TextKeys.NetBox15;
                case 16: return GameLiterals.TextKeys.NetBox16;
                case 17: return GameLiterals.TextKeys.NetBox17;
                default: return GameLiterals.TextKeys.NetBox19;
            }
        }

        public MessageBoxPanel Show(IMessageBoxHandler handler, string text, byte kind, MessageId id)
        {
            return Open(handler, text, kind, id, false, -1f);
        }

        public MessageBoxPanel ShowModal(IMessageBoxHandler handler, string text, byte kind, MessageId id)
        {
            return Open(handler, text, kind, id, true, -1f);
        }

        public MessageBoxPanel ShowTimed(IMessageBoxHandler handler, string text, byte kind, MessageId id, float seconds)
        {
            return Open(handler, text, kind, id, false, seconds);
        }

        public MessageBoxPanel ShowModalTimed(IMessageBoxHandler handler, string text, byte kind, MessageId id, float seconds)
        {
            return Open(handler, text, kind, id, true, seconds);
        }

        public MessageBoxPanel ShowSimple(IMessageBoxHandler handler, string text, byte kind)
        {
            return Open(handler, text, kind, MessageId.None, false, -1f);
        }

        public MessageBoxPanel ShowSimpleTimed(IMessageBoxHandler handler, string text, byte kind, float seconds)
        {
            return Open(handler, text, kind, MessageId.None, false, seconds);
        }

        public MessageBoxPanel Open(IMessageBoxHandler handler, string text, byte kind, MessageId id, bool modal, float seconds)
        {
            if (Current != null && Current.IsModal)
                return Current;
            if (Current != null)
                Current.gameObject.SetActive(false);
            if (kind < 1 || kind > Panels.Length || Panels[kind - 1] == null)
            {
                // The root keeps its state, but with no panel up there is no blocker to answer.
                Current = null;
                ReleaseTouches();
                return null;
            }
            MessageBoxPanel panel = Panels[kind - 1];
            Current = panel;
            if (seconds > 0f)
            {
                MessageBoxTimer timer = panel.GetComponent<MessageBoxTimer>();
                if (timer != null)
                    timer.Duration = seconds;
            }
            ShowRoot();
            if (panel.Label != null)
                panel.Label.text = text;
            panel.MessageId = id;
            panel.Kind = kind;
            panel.IsModal = modal;
            panel.SetHandler(handler);
            panel.gameObject.SetActive(true);
            if (Camera.main != null)
            {
                GameSoundManager sound = GameSoundManager.Current;
                if (sound != null)
                    sound.PlayAtDefault(GameLiterals.Sounds.MessageBox, sound.transform.position);
            }
            return Current;
        }

        public void Hide()
        {
            if (Current == null)
                return;
            Current.gameObject.SetActive(false);
            Current = null;
            HideRoot();
        }

        public MessageId GetMessageId()
        {
            return Current != null ? Current.MessageId : MessageId.None;
        }

        public byte IsShowing()
        {
            return Current != null ? Current.Kind : (byte)0;
        }

        public bool Exists()
        {
            return Current != null;
        }

        // The modal root a box took over (the shop under it), given back as the box goes.
        Transform mModalBefore;

        public void ShowRoot()
        {
            gameObject.SetActive(true);
            if (WidgetCamera.modalRoot != transform)
            {
                mModalBefore = WidgetCamera.modalRoot;
                WidgetCamera.modalRoot = transform;
            }
        }

        public void HideRoot()
        {
            gameObject.SetActive(false);
            ReleaseTouches();
        }

        void ReleaseTouches()
        {
            if (WidgetCamera.modalRoot == transform)
                WidgetCamera.modalRoot = mModalBefore;
            mModalBefore = null;
        }
    }
}
