using System.Globalization;
using System.Threading;
using TarneEngine;
using SponsorPay;

namespace TarneGame
{
    // The game's end of the reward road, on the object "DivevuvIrudoda" that the native layer sends
    // its script messages to. Granted Mithril is collected in a pending counter (also fed by the
    // server reward check's thread) and moved into the balance by a check every 2 seconds of game
    // time, which also clears delivered local notifications.
    public class MithrilRewardReceiver : MonoBehaviour
    {
        const string kLog = "reward: ";
        const float kCheckSeconds = 2f;
        public const int MostGranted = 2000;
        public const int MostAtOnce = 3000;

        // Granted but not yet in the balance; only in memory. Interlocked on both sides.
        static int s_PendingReward;

        public float lastCheckTime;

        public static int pendingReward
        {
            get { return Volatile.Read(ref s_PendingReward); }
        }

        public static void AddPending(int amount)
        {
            Interlocked.Add(ref s_PendingReward, amount);
        }

        public static int TakePending()
        {
            return Interlocked.Exchange(ref s_PendingReward, 0);
        }

        void Start()
        {
            lastCheckTime = Time.time;
        }

        void Update()
        {
            if (Time.time - lastCheckTime <= kCheckSeconds)
                return;
            lastCheckTime = Time.time;
            GameApp app = GameApp.Instance;
            if (app.profile.loaded && pendingReward > 0)
            {
                int taken = TakePending();
                app.profile.AddCapped(taken);
                FlowLog.Write("reward: " + taken + " credited, balance " + app.profile.GetValue());
                app.SaveAll();
            }
            // The reward check's credits become the title's notices here, on the main thread,
            // after the check's own take of the pending Mithril they tell of.
            if (app.profile.loaded && AdsManager.Instance.DeliverCredits() > 0)
                FlowLog.Write("reward: " + AdsManager.Instance.PendingRewardNotices.Count + " notices waiting");
            if (NotificationServices.localNotificationCount > 0)
            {
                PlayerProfile.lastDate = System.DateTime.Now;
                NotificationServices.CancelAllLocalNotifications();
                NotificationServices.ClearLocalNotifications();
            }
        }

        // A text that is no decimal integer fails here, before anything changes.
        static int Parse(string text)
        {
            return int.Parse(text.Trim(), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture);
        }

        void RewardMithril(string text)
        {
            AddPending(Mathf.Clamp(Parse(text), 0, MostGranted));
        }

        // Amounts above 3000 are refused whole, not cut.
        void RewardNow(string text)
        {
            int value = Mathf.Clamp(Parse(text), 0, MostAtOnce + 1);
            if (value <= 0 || value > MostAtOnce)
                return;
            GameApp.Instance.playerData.AddRecordValue(value);
            GameApp.Instance.SaveAll();
        }

        void VideoOver(string text)
        {
            AdsManager.Instance.CountVideoView((InGameVideoAds)Parse(text));
        }

        void SetCurrentGround(string text)
        {
            int value = Parse(text);
            Debug.Log(kLog + "ground " + value);
            GameApp.Instance.enteredForeground = value == 0;
        }

        void ShowSponsorPay(string text)
        {
            IOSSponsorPayPlugin.Instance.LaunchInterstitial(GameSettings.Get(GameLiterals.OffSettings.OfferWallHandler, ""));
        }

        void GetReward(string text)
        {
            IOSSponsorPayPlugin.Instance.LaunchInterstitial(GameSettings.Get(GameLiterals.OffSettings.OfferWallAppId, ""));
        }

        void RestartRewardCheck()
        {
            GameApp.Instance.networkThreadStarted = false;
            GameApp.Instance.StartNetworkThread();
        }
    }
}
