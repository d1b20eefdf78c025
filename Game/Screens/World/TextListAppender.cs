using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Adds what was typed into an input field as a paragraph of a text list when it is submitted.
    public class TextListAppender : MonoBehaviour
    {
        public UiInput input;
        public UiTextList textList;

        // The input field's submit message.
        void OnSubmit(string ignored)
        {
            if (input != null && input.label != null && textList != null)
                textList.Add(input.label.text);
        }
    }
}
