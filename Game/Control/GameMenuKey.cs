using TarneEngine;

namespace TarneGame
{
    // The desktop's menu button: over the play view it does what the HUD's menu button does; with a
    // screen, a dialogue or the game menu open it does what their close-all button does. A pop-up
    // message waits for its own answer.
    public static class GameMenuKey
    {
        public static void Update()
        {
            if (Input.GetButtonDown(GameLiterals.Buttons.Menu))
                Press();
        }

        public static void Press()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null && box.Exists())
                return;
            if (GameScreenManager.Instance.Elements.Count > 0 || GameMenuLayout.Current != null)
            {
                CloseAllButton.Press();
                return;
            }
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud != null && hud.gameObject.activeInHierarchy)
                GameMenuButton.Press();
        }
    }
}
