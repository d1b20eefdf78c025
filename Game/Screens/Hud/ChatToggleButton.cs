using TarneEngine;

namespace TarneGame
{
    // The HUD section of the chat log: shows the panel and toggles it.
    public class ChatToggleButton : MonoBehaviour
    {
        public ChatLogPanel Panel;

        public void SetVisible(bool visible)
        {
            if (Panel != null)
                Panel.gameObject.SetActive(visible);
        }

        public void Toggle()
        {
            if (gameObject.activeSelf && Panel != null)
                Panel.Toggle();
        }
    }
}
