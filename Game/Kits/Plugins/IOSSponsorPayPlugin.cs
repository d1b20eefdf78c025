using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace SponsorPay
{
    // The offer-wall and video network's plug-in, as a recording stand-in: no network is reached.
    // Each operation joins Calls as "Name(arg, ...)" and is logged "offer wall: Name"; the
    // network's callbacks are the nine events, which tests raise with Raise; the launched wall
    // raises its own closing.
    public class IOSSponsorPayPlugin
    {
        static readonly IOSSponsorPayPlugin s_Instance = new IOSSponsorPayPlugin();

        public static IOSSponsorPayPlugin Instance { get { return s_Instance; } }

        public readonly List<string> Calls = new List<string>();

        public event Action<double, string> OnCoinsReceived;
        public event Action<string, string, string> OnCoinsRequestFailed;
        public event Action OnVideoOffersAvailable;
        public event Action OnVideoOffersUnavailable;
        public event Action<string> OnVideoStatus;
        public event Action<string> OnInterstitialStatus;
        public event Action<string> OnOfferWallStatus;
        public event Action OnOfferWallClosed;
        public event Action<string> OnError;

        public void Start(string appId, string userId, string token) { Record("Start", appId, userId, token); }
        // The stand-in's wall shows nothing, so it is closed as soon as it is launched, and says so
        // as the network's wall does when the player leaves it.
        public void LaunchOfferWall(string currency)
        {
            Record("LaunchOfferWall", currency);
            Raise("OnOfferWallClosed");
        }

        public void LaunchInterstitial(string text) { Record("LaunchInterstitial", text); }
        public void RequestNewCoins() { Record("RequestNewCoins"); }
        public void ShowCoinsNotification(bool show) { Record("ShowCoinsNotification", show); }
        public void ReportActionCompleted(string id) { Record("ReportActionCompleted", id); }
        public void RequestVideoOffer(string currency, int count) { Record("RequestVideoOffer", currency, count); }
        public void StartVideoOffer() { Record("StartVideoOffer"); }
        public void ShowVideoRewardNotification(bool show) { Record("ShowVideoRewardNotification", show); }

        void Record(string name, params object[] arguments)
        {
            var texts = new string[arguments.Length];
            for (int i = 0; i < arguments.Length; ++i)
                texts[i] = arguments[i] is bool ? ((bool)arguments[i] ? "true" : "false")
                         : Convert.ToString(arguments[i], CultureInfo.InvariantCulture);
            Calls.Add(name + "(" + string.Join(", ", texts) + ")");
            Debug.Log("offer wall: " + name);
        }

        // Raises the event of that name with its arguments, as the network's callback would.
        public void Raise(string eventName, params object[] arguments)
        {
            switch (eventName)
            {
                case "OnCoinsReceived": if (OnCoinsReceived != null) OnCoinsReceived(Convert.ToDouble(arguments[0], CultureInfo.InvariantCulture), (string)arguments[1]); return;
                case "OnCoinsRequestFailed": if (OnCoinsRequestFailed != null) OnCoinsRequestFailed((string)arguments[0], (string)arguments[1], (string)arguments[2]); return;
                case "OnVideoOffersAvailable": if (OnVideoOffersAvailable != null) OnVideoOffersAvailable(); return;
                case "OnVideoOffersUnavailable": if (OnVideoOffersUnavailable != null) OnVideoOffersUnavailable(); return;
                case "OnVideoStatus": if (OnVideoStatus != null) OnVideoStatus((string)arguments[0]); return;
                case "OnInterstitialStatus": if (OnInterstitialStatus != null) OnInterstitialStatus((string)arguments[0]); return;
                case "OnOfferWallStatus": if (OnOfferWallStatus != null) OnOfferWallStatus((string)arguments[0]); return;
                case "OnOfferWallClosed": if (OnOfferWallClosed != null) OnOfferWallClosed(); return;
                case "OnError": if (OnError != null) OnError((string)arguments[0]); return;
            }
            throw new ArgumentException("no offer-wall event " + eventName);
        }
    }
}
