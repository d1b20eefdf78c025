using TarneEngine;

namespace TarneGame
{
    // Opens the page a settings key names, with a log line either way: an unset key opens nothing.
    public static class WebPage
    {
        // The last page opened, for the debug scenarios and the flow log.
        public static string LastOpened = "";

        public static bool Open(string settingKey)
        {
            string url = GameSettings.Get(settingKey, "");
            if (url == "")
            {
                Debug.Log("web: " + settingKey + " not set");
                return false;
            }
            Debug.Log("web: open " + url);
            LastOpened = url;
            Application.OpenURL(url);
            return true;
        }
    }
}
