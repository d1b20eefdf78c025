namespace TarneGame
{
    // Declared ahead of the heads-up widgets: the members the world scene's start-up and its
    // portals reach. Until it is built they keep only the state they are given.
    public class PanelSwitcher
    {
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
        }

        public void ClearData()
        {
            data = null;
            shownPage = -1;
        }
    }
}
