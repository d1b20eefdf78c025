using System.Globalization;
using Keys = TarneGame.GameLiterals.Settings;
using OffKeys = TarneGame.GameLiterals.OffSettings;

namespace TarneGame
{
    // The network settings, read through GameSettings (and so overridable from the environment).
    public static class NetSettings
    {
        public const int DefaultMaxPayload = 16384;
        public const int DefaultPort = 10295;

        public static string Login { get { return GameSettings.Get(Keys.NetLogin, "127.0.0.1:10295"); } }
        public static string Result11Host { get { return GameSettings.Get(Keys.NetResult11Host, "127.0.0.1"); } }
        public static string AsyncHost { get { return GameSettings.Get(Keys.NetAsyncHost, "127.0.0.1"); } }
        public static string Robot { get { return GameSettings.Get(Keys.NetRobot, "127.0.0.1:10290"); } }
        public static string Web { get { return GameSettings.Get(Keys.NetWeb, ""); } }
        public static string QuietLevel { get { return GameSettings.Get(Keys.NetQuietLevel, ""); } }
        public static string QuietLevelFor { get { return GameSettings.Get(Keys.NetQuietLevelFor, ""); } }
        public static string NotifyUrl { get { return GameSettings.Get(OffKeys.NetNotifyUrl, ""); } }
        // The notification report's fixed texts: the app, its name, the kind and the tail.
        public static string NotifyApp { get { return GameSettings.Get(Keys.NetNotifyApp, "tarne"); } }
        public static string NotifyName { get { return GameSettings.Get(Keys.NetNotifyName, "Tarne"); } }
        public static string NotifyKind { get { return GameSettings.Get(Keys.NetNotifyKind, "1"); } }
        public static string NotifyTail { get { return GameSettings.Get(Keys.NetNotifyTail, "0"); } }
        public static string Control { get { return GameSettings.Get(OffKeys.NetControl, ""); } }
        public static string LoginUserPrefix { get { return GameSettings.Get(Keys.NetLoginUserPrefix, "guest-"); } }
        public static string LoginText { get { return GameSettings.Get(Keys.NetLoginText, "tarne"); } }
        public static string GameLoginText { get { return GameSettings.Get(Keys.NetGameLoginText, "local"); } }

        // Bounded to what a frame's 16-bit length can carry.
        public static int MaxPayload
        {
            get
            {
                int value;
                string text = GameSettings.Get(Keys.NetMaxPayload, "");
                if (!int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value) || value < 0 || value > short.MaxValue)
                    return DefaultMaxPayload;
                return value;
            }
        }

        // On (1 or 0), idle time and interval in milliseconds.
        public static int[] KeepAlive
        {
            get
            {
                string[] parts = GameSettings.Get(Keys.NetKeepAlive, "1,30000,5000").Split(',');
                var values = new[] { 1, 30000, 5000 };
                for (int i = 0; i < values.Length && i < parts.Length; ++i)
                {
                    int value;
                    if (int.TryParse(parts[i].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out value) && value >= 0)
                        values[i] = value;
                }
                return values;
            }
        }

        // "host:port" split at the first colon; the port must be 1-65535. False for anything else.
        public static bool TryParseEndpoint(string text, out string host, out int port)
        {
            host = null;
            port = 0;
            int colon = text == null ? -1 : text.IndexOf(':');
            if (colon <= 0)
                return false;
            int value;
            if (!int.TryParse(text.Substring(colon + 1), NumberStyles.None, CultureInfo.InvariantCulture, out value) || value < 1 || value > 65535)
                return false;
            host = text.Substring(0, colon);
            port = value;
            return true;
        }
    }
}
