namespace TarneGame
{
    // Declared ahead of the heads-up widgets: the members the world scene's start-up and its
    // portals reach. Panel 0 is the confirmation panel: for a portal it asks the portal's question
    // in the game's message box, and yes hands over to the portal's confirm. Other panels keep
    // only the state they are given until they are built.
    public class PanelSwitcher : IMessageBoxHandler
    {
        public const int ConfirmPanel = 0;
        // The message box's two-button panel; its button 0 is yes.
        const byte kYesNoBox = 3;
        const int kYes = 0;

        static PanelSwitcher sInstance;

        public bool busy;
        // The object the open page works on: a portal for the confirmation panel.
        public object data;
        public int shownPage = -1;

        public static PanelSwitcher Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new PanelSwitcher();
                return sInstance;
            }
        }

        public void ShowWithData(int page, object pageData)
        {
            shownPage = page;
            data = pageData;
            MessageBox box = MessageBox.Instance;
            if (page == ConfirmPanel && pageData is ScenePortalZone && box != null)
                box.ShowSimple(this, LocalizationManager.Instance.GetText(GameLiterals.WorldScene.PortalPromptKey), kYesNoBox);
        }

        public void ClearData()
        {
            data = null;
            shownPage = -1;
        }

        // The confirmation panel's answer: yes confirms the portal (which clears the data), no
        // leaves it behind.
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Hide();
            var portal = data as ScenePortalZone;
            if (value == kYes && portal != null)
                portal.Confirm();
            else
                ClearData();
        }
    }
}
