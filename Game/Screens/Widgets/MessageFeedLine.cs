using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // One line of the message feed's pool. Its object must carry the companion widget the line
    // is drawn with; a line without one removes itself.
    public class MessageFeedLine : MonoBehaviour
    {
        public UiWidget companion;
        public UiLabel label;

        void Start()
        {
            if (label == null)
                label = GetComponent<UiLabel>();
            if (companion == null)
                companion = GetComponent<UiWidget>();
            if (companion == null)
                Destroy(this);
        }

        public void SetText(string text)
        {
            if (label == null)
                label = GetComponent<UiLabel>();
            if (label != null)
                label.text = text;
            else
                Debug.Log("feed: no label for " + text);
        }
    }
}
