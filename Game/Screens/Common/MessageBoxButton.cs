using TarneEngine;

namespace TarneGame
{
    // A panel's button: its click reports the button's value to the panel's handler.
    public class MessageBoxButton : MonoBehaviour
    {
        public MessageBoxPanel Panel;
        public int Value;

        void OnClick()
        {
            if (Panel != null)
                Panel.NotifyHandler(Value);
        }
    }
}
