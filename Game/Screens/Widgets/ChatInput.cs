using System.Text;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The chat line of a network game: the Return key focuses it, and submitting sends its text,
    // without the kit's colour codes and at most MaxChatUnits UTF-16 units long, as message 159.
    public class ChatInput : MonoBehaviour
    {
        // What one chat message carries at most; a surrogate pair is never split.
        public const int MaxChatUnits = 120;
        // The line goes as a text8: 120 units of wide characters would pass its 255 bytes, and the
        // link refuses a frame it cannot build, so the line would never leave.
        public const int MaxChatBytes = 255;

        // Submit does nothing while it is unset.
        public GameObject chatPanel;
        // The text input of this object.
        public UiInput input;
        public bool justSubmitted;
        public bool skipNextAppend;

        void Start()
        {
            input = GetComponent<UiInput>();
        }

        void Update()
        {
            if (!Input.GetKeyUp(KeyCode.Return))
                return;
            if (input != null && !justSubmitted && !input.selected)
                input.selected = true;
            justSubmitted = false;
        }

        // The input's submit message.
        void OnSubmit(string ignored)
        {
            Submit();
        }

        public void Submit()
        {
            if (chatPanel != null && input != null)
            {
                string text = ChatLine(input.text);
                if (text.Length != 0)
                {
                    Send(text);
                    input.text = "";
                    input.selected = false;
                }
            }
            justSubmitted = true;
        }

        // What a typed line sends: without colour codes, cut to MaxChatUnits and MaxChatBytes.
        public static string ChatLine(string typed)
        {
            string line = UiInput.Truncate(WidgetTools.StripSymbols(typed ?? ""), MaxChatUnits);
            while (Encoding.UTF8.GetByteCount(line) > MaxChatBytes)
                line = UiInput.Truncate(line, line.Length - 1);
            return line;
        }

        public static void Send(string text)
        {
            GameApp app = GameApp.Instance;
            NetworkConnection connection = app.netClient;
            if (connection == null)
            {
                Debug.Log("chat: offline, not sent");
                return;
            }
            connection.Send(new TextPairMessage(GameFlags.Instance.playerId, app.playerData.record.name, text));
        }

        public void SkipNextAppend()
        {
            skipNextAppend = true;
        }

        public void AppendText(string text)
        {
            if (skipNextAppend)
            {
                skipNextAppend = false;
                return;
            }
            if (text != null && input != null)
                input.text = input.text + text;
        }
    }
}
