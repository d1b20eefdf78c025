using System.Globalization;
using SponsorPay;
using TarneEngine;

namespace TarneGame
{
    // A developer's panel over the offer-wall plug-in: a button or toggle for each of its
    // operations, called with the panel's texts, and the plug-in's callbacks shown as text; an
    // error callback shows a box instead until it is closed. It touches nothing of the game.
    public class OfferWallTestPanel : MonoBehaviour
    {
        const float kMargin = 20f, kSpacing = 8f, kRowHeight = 25f, kButtonHeight = 45f, kLabelColumn = 110f;
        const int kLargeScreen = 1310;
        const float kLargeHeight = 1450f;
        const int kVideoCount = 1;

        public string AppId = "1234";
        public string UserId = "tester";
        public string SecurityToken = "token";
        public string CurrencyName = "Crystals";
        public string ActionId = "ACTION1";
        public IOSSponsorPayPlugin Plugin;
        public string RequestResult = "";
        public string CoinsStatus = "";
        public string Transaction = "";
        public string VideoStatus = "";
        public string InterstitialStatus = "";
        public string OfferWallStatus = "";
        public bool CoinsNotification = true;
        public bool VideoRewardNotification = true;
        public bool LargeLayout;
        public string ErrorText = "";
        public bool ErrorShown;

        public void Start()
        {
            Plugin = IOSSponsorPayPlugin.Instance;
            Plugin.OnCoinsReceived += CoinsReceived;
            Plugin.OnCoinsRequestFailed += CoinsFailed;
            Plugin.OnVideoOffersAvailable += VideoAvailable;
            Plugin.OnVideoOffersUnavailable += VideoUnavailable;
            Plugin.OnVideoStatus += VideoStatusChanged;
            Plugin.OnInterstitialStatus += InterstitialStatusChanged;
            Plugin.OnOfferWallStatus += OfferWallStatusChanged;
            Plugin.OnOfferWallClosed += OfferWallClosed;
            Plugin.OnError += Error;
            LargeLayout = Screen.height >= kLargeScreen;
        }

        // The plug-in outlives the panel: its callbacks must not reach a panel that is gone.
        void OnDestroy()
        {
            if (Plugin == null)
                return;
            Plugin.OnCoinsReceived -= CoinsReceived;
            Plugin.OnCoinsRequestFailed -= CoinsFailed;
            Plugin.OnVideoOffersAvailable -= VideoAvailable;
            Plugin.OnVideoOffersUnavailable -= VideoUnavailable;
            Plugin.OnVideoStatus -= VideoStatusChanged;
            Plugin.OnInterstitialStatus -= InterstitialStatusChanged;
            Plugin.OnOfferWallStatus -= OfferWallStatusChanged;
            Plugin.OnOfferWallClosed -= OfferWallClosed;
            Plugin.OnError -= Error;
        }

        void CoinsReceived(double amount, string transaction)
        {
            Transaction = transaction;
            CoinsStatus = "received";
            RequestResult = amount.ToString("0.##", CultureInfo.InvariantCulture) + " " + transaction;
        }

        void CoinsFailed(string type, string code, string message)
        {
            CoinsStatus = "failed";
            RequestResult = type + " " + code + " " + message;
        }

        void VideoAvailable()
        {
            VideoStatus = "offers available";
            Plugin.StartVideoOffer();
        }

        void VideoUnavailable() { VideoStatus = "no offers"; }
        void VideoStatusChanged(string status) { VideoStatus = status; }
        void InterstitialStatusChanged(string status) { InterstitialStatus = status; }
        void OfferWallStatusChanged(string status) { OfferWallStatus = status; }
        void OfferWallClosed() { OfferWallStatus = "closed"; }

        void Error(string error)
        {
            ErrorText = error;
            ErrorShown = true;
        }

        public void StartSdk() { Plugin.Start(AppId, UserId, SecurityToken); }
        public void ShowOfferWall() { Plugin.LaunchOfferWall(CurrencyName); }
        public void ShowInterstitial() { Plugin.LaunchInterstitial(CurrencyName); }
        public void RequestCoins() { Plugin.RequestNewCoins(); }
        public void SetCoinsNotification(bool show) { CoinsNotification = show; Plugin.ShowCoinsNotification(show); }
        public void ReportAction() { Plugin.ReportActionCompleted(ActionId); }
        public void RequestVideo() { Plugin.RequestVideoOffer(CurrencyName, kVideoCount); }
        public void StartVideo() { Plugin.StartVideoOffer(); }
        public void SetVideoRewardNotification(bool show) { VideoRewardNotification = show; Plugin.ShowVideoRewardNotification(show); }

        public void CloseError()
        {
            ErrorShown = false;
            ErrorText = RequestResult = CoinsStatus = "";
        }

        void OnGUI()
        {
            if (Plugin == null)
                return;
            if (ErrorShown)
            {
                GUILayout.Box("Offer wall error");
                GUILayout.Label(ErrorText);
                if (GUILayout.Button("Close"))
                    CloseError();
                return;
            }
            float width = 0.7f * (Screen.width - 2f * kSpacing - kMargin);
            GUI.BeginGroup(new Rect(0f, 0f, Screen.width, LargeLayout ? kLargeHeight : Screen.height));
            float y = kMargin;
            AppId = Field("App id", AppId, ref y, width);
            UserId = Field("User id", UserId, ref y, width);
            SecurityToken = Field("Token", SecurityToken, ref y, width);
            CurrencyName = Field("Currency", CurrencyName, ref y, width);
            ActionId = Field("Action id", ActionId, ref y, width);
            if (Button("Start", ref y, width)) StartSdk();
            if (Button("Offer wall", ref y, width)) ShowOfferWall();
            if (Button("Interstitial", ref y, width)) ShowInterstitial();
            if (Button("Request coins", ref y, width)) RequestCoins();
            bool coins = GUI.Toggle(new Rect(kMargin, y, width, kRowHeight), CoinsNotification, "Coins notification");
            if (coins != CoinsNotification) SetCoinsNotification(coins);
            y += kRowHeight + kSpacing;
            if (Button("Report action", ref y, width)) ReportAction();
            if (Button("Request video", ref y, width)) RequestVideo();
            if (Button("Start video", ref y, width)) StartVideo();
            bool reward = GUI.Toggle(new Rect(kMargin, y, width, kRowHeight), VideoRewardNotification, "Video reward notification");
            if (reward != VideoRewardNotification) SetVideoRewardNotification(reward);
            y += kRowHeight + kSpacing;
            GUI.Label(new Rect(kMargin, y, width, kRowHeight), "Coins: " + RequestResult);
            GUI.Label(new Rect(kMargin, y + kRowHeight, width, kRowHeight), "Video: " + VideoStatus);
            GUI.Label(new Rect(kMargin, y + 2f * kRowHeight, width, kRowHeight), "Offer wall: " + OfferWallStatus + " " + InterstitialStatus);
            GUI.EndGroup();
        }

        static string Field(string label, string text, ref float y, float width)
        {
            GUI.Label(new Rect(kMargin, y, kLabelColumn, kRowHeight), label);
            string edited = GUI.TextField(new Rect(kMargin + kLabelColumn, y, width - kLabelColumn, kRowHeight), text);
            y += kRowHeight + kSpacing;
            return edited;
        }

        static bool Button(string caption, ref float y, float width)
        {
            bool pressed = GUI.Button(new Rect(kMargin, y, width, kButtonHeight), caption);
            y += kButtonHeight + kSpacing;
            return pressed;
        }
    }
}
