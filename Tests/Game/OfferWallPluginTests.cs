using System.Collections.Generic;
using SponsorPay;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    public static class OfferWallPluginTests
    {
        public static void CallsAreRecordedInOrderAndLogged()
        {
            IOSSponsorPayPlugin plugin = IOSSponsorPayPlugin.Instance;
            Assert.True(plugin == IOSSponsorPayPlugin.Instance, "one instance");
            plugin.Calls.Clear();
            var log = EngineHost.CaptureLog(() =>
            {
                plugin.Start("app", "user", "token");
                plugin.LaunchOfferWall("coins");
                plugin.LaunchInterstitial("menu");
                plugin.RequestNewCoins();
                plugin.ShowCoinsNotification(true);
                plugin.ReportActionCompleted("level1");
                plugin.RequestVideoOffer("coins", 3);
                plugin.StartVideoOffer();
                plugin.ShowVideoRewardNotification(false);
            });
            Assert.Equal("Start(app, user, token)|LaunchOfferWall(coins)|LaunchInterstitial(menu)|RequestNewCoins()|" +
                         "ShowCoinsNotification(true)|ReportActionCompleted(level1)|RequestVideoOffer(coins, 3)|StartVideoOffer()|" +
                         "ShowVideoRewardNotification(false)", string.Join("|", plugin.Calls.ToArray()), "the calls");
            Assert.Equal(9, log.Count, "a line each");
            Assert.Equal("offer wall: Start", log[0].Value, "the first line");
            Assert.Equal("offer wall: ShowVideoRewardNotification", log[8].Value, "the last line");
        }

        public static void EachEventIsRaised()
        {
            IOSSponsorPayPlugin plugin = IOSSponsorPayPlugin.Instance;
            var seen = new List<string>();
            plugin.OnCoinsReceived += (amount, transaction) => seen.Add("coins " + amount + " " + transaction);
            plugin.OnCoinsRequestFailed += (type, code, message) => seen.Add("failed " + type + " " + code + " " + message);
            plugin.OnVideoOffersAvailable += () => seen.Add("available");
            plugin.OnVideoOffersUnavailable += () => seen.Add("unavailable");
            plugin.OnVideoStatus += text => seen.Add("video " + text);
            plugin.OnInterstitialStatus += text => seen.Add("interstitial " + text);
            plugin.OnOfferWallStatus += text => seen.Add("wall " + text);
            plugin.OnOfferWallClosed += () => seen.Add("closed");
            plugin.OnError += text => seen.Add("error " + text);
            plugin.Raise("OnCoinsReceived", 25.0, "t1");
            plugin.Raise("OnCoinsRequestFailed", "network", "-1", "offline");
            plugin.Raise("OnVideoOffersAvailable");
            plugin.Raise("OnVideoOffersUnavailable");
            plugin.Raise("OnVideoStatus", "started");
            plugin.Raise("OnInterstitialStatus", "shown");
            plugin.Raise("OnOfferWallStatus", "open");
            plugin.Raise("OnOfferWallClosed");
            plugin.Raise("OnError", "bad");
            Assert.Equal("coins 25 t1|failed network -1 offline|available|unavailable|video started|interstitial shown|wall open|closed|error bad",
                         string.Join("|", seen.ToArray()), "all nine");
            Assert.Throws<System.ArgumentException>(() => plugin.Raise("OnNothing"), "an unknown event");
            seen.Clear();
            plugin.LaunchOfferWall("coins");
            Assert.Equal("closed", string.Join("|", seen.ToArray()), "the launched wall, showing nothing, closes at once");
        }
    }
}
