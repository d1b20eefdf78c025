using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A line of text that can also go out as a chat message.
    public class ChatLineLabel : MonoBehaviour
    {
        public UiLabel Label;

        public void SetText(string text)
        {
            if (Label != null)
                Label.text = text;
        }

        // Cut as a typed chat line is, to the chat message's length.
        public void SendAsChat()
        {
            if (Label == null)
                return;
            string text = ChatInput.ChatLine(Label.text);
            if (text.Length != 0)
                ChatInput.Send(text);
        }
    }
}
