using System;
using TarneEngine;

namespace TarneGame
{
    // The game's one dialog service on the UI root: shows one of its prepared panels (kind k is
    // panel k - 1) with a text, an identifier and a handler; a modal box is not replaced until it
    // is hidden. The handler decides when the box closes.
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
            if (Instance == this)
                Instance = null;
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
                Current = null;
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

        public void ShowRoot()
        {
            gameObject.SetActive(true);
        }

        public void HideRoot()
        {
            gameObject.SetActive(false);
        }
    }
}
