using TarneEngine;

namespace TarneGame
{
    // The HUD section of the chat log: shows the panel and toggles it.
    public class ChatToggleButton : MonoBehaviour
    {
        public ChatLogPanel Panel;
        // The chat line under the log: shown with it, but it stays when the log slides away.
        public GameObject Line;

        public void SetVisible(bool visible)
        {
            if (Panel != null)
                Panel.gameObject.SetActive(visible);
            if (Line != null)
                Line.SetActive(visible);
        }

        public void Toggle()
        {
            if (gameObject.activeSelf && Panel != null)
                Panel.Toggle();
        }
    }
}
