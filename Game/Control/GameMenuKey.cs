using TarneEngine;

namespace TarneGame
{
    // The desktop's menu button: over the play view it does what the HUD's menu button does; with a
    // screen, a dialogue or the game menu open it does what their close-all button does, and with
    // the skill tree alone open what its close button does (the tree opens outside the screens'
    // list). A pop-up message waits for its own answer; the shop, which opens over all of them,
    // is closed first, as its close button closes it.
    public static class GameMenuKey
    {
        public static void Update()
        {
            if (Input.GetButtonDown(GameLiterals.Buttons.Menu))
                Press();
        }

        // A pop-up message is up; it takes its own answer.
        public static bool MessageShown()
        {
            MessageBox box = MessageBox.Instance;
            return box != null && box.Exists();
        }

        // A screen, a dialogue or the game menu is open over the play view.
        public static bool ScreenOrMenuOpen()
        {
            return ListedScreenOpen() || SkillTreePanel.instance != null;
        }

        static bool ListedScreenOpen()
        {
            return GameScreenManager.Instance.Elements.Count > 0 || GameMenuLayout.Current != null;
        }

        public static void Press()
        {
            if (MessageShown())
                return;
            if (ShopPanel.OpenPanel != null)
            {
                ShopPanel.CloseShop();
                return;
            }
            if (ListedScreenOpen())
            {
                CloseAllButton.Press();
                return;
            }
            if (SkillTreePanel.instance != null)
            {
                SkillTreePanel.instance.Close();
                return;
            }
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud != null && hud.gameObject.activeInHierarchy)
                GameMenuButton.Press();
        }
    }
}
