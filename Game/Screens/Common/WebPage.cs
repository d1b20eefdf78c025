using TarneEngine;

namespace TarneGame
{
    // Opens the page a settings key names, with a log line either way: an unset key opens nothing.
    public static class WebPage
    {
        public static bool Open(string settingKey)
        {
            string url = GameSettings.Get(settingKey, "");
            if (url == "")
            {
                Debug.Log("web: " + settingKey + " not set");
                return false;
            }
            Debug.Log("web: open " + url);
            Application.OpenURL(url);
            return true;
        }
    }
}
