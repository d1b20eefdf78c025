using System.Text;
using TarneEngine;

namespace TarneGame
{
    // Registers the device for remote notifications and, once the platform has handed over its
    // token, reports it with a few device facts to the game's web service in one GET. The central
    // object's flag asks for it; the first report clears it. An empty URL format (net.notifyUrl,
    // the shipped value) turns the report off.
    public class RemoteNotificationRegistrar : MonoBehaviour
    {
        // Alert 1, badge 2 and sound 4.
        const RemoteNotificationType Types = (RemoteNotificationType)7;

        bool sent;
        WWW request;

        public bool Sent { get { return sent; } }

        void Start()
        {
            if (!GameApp.Instance.pushRegistrationPending)
                return;
            NotificationServices.ClearRemoteNotifications();
            NotificationServices.RegisterForRemoteNotificationTypes(Types);
        }

        void Update()
        {
            if (sent || !GameApp.Instance.pushRegistrationPending)
                return;
            byte[] token = NotificationServices.deviceToken;
            if (token != null)
                Report(token);
        }

        // The report of a token: its URL, the request, and the flag cleared.
        public void Report(byte[] token)
        {
            string url = Url(token);
            sent = true;
            GameApp.Instance.pushRegistrationPending = false;
            if (url == null)
            {
                NetLog.Info("notifications: no report URL (net.notifyUrl); the token is not reported");
                return;
            }
            // The token identifies the device to the push service: the log shows its length only.
            string hex = Hex(token);
            NetLog.Info("notifications: " + url.Replace(hex, "<token of " + token.Length + " bytes>"));
            request = new WWW(url);
        }

        public WWW Request { get { return request; } }

        // The web service's address, then the format with its eleven values; null when off.
        public static string Url(byte[] token)
        {
            string format = NetSettings.NotifyUrl;
            if (string.IsNullOrEmpty(format))
                return null;
            string app = NetSettings.NotifyApp;
            string tail = NetSettings.NotifyTail;
            string path = string.Format(format, app, WWW.EscapeURL(NetSettings.NotifyName), NetSettings.NotifyKind,
                GameApp.Instance.deviceId, Hex(token), WWW.EscapeURL(iPhoneSettings.name), WWW.EscapeURL(iPhoneSettings.model),
                iPhoneSettings.systemVersion, tail, tail, tail);
            return "http://" + NetSettings.Web + path;
        }

        // Pairs of hexadecimal digits, no separators.
        public static string Hex(byte[] token)
        {
            var text = new StringBuilder(token.Length * 2);
            foreach (byte b in token)
                text.Append(b.ToString("X2"));
            return text.ToString();
        }
    }
}
