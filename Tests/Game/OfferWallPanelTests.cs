using System;
using SponsorPay;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The offer-wall test panel over the plug-in's recording stand-in: each control calls its
    // operation with the panel's texts, each callback sets its text, an error shows the box
    // until it is closed, and a panel that is gone hears no more callbacks.
    public static class OfferWallPanelTests
    {
        static void Stage(Action<OfferWallTestPanel, IOSSponsorPayPlugin> body)
        {
            SceneObjects.Run(() =>
            {
                var panel = SceneObjects.Make("OfferWallTest").AddComponent<OfferWallTestPanel>();
                panel.enabled = false;
                panel.Start();
                try
                {
                    body(panel, panel.Plugin);
                }
                finally
                {
                    TarneEngine.Object.DestroyImmediate(panel.gameObject);
                }
            });
        }

        public static void EachControlCallsItsOperationWithThePanelsTexts()
        {
            Stage((panel, plugin) =>
            {
                panel.CurrencyName = "Gems";
                panel.ActionId = "A7";
                var cases = new[]
                {
                    new { press = (Action)panel.StartSdk, call = "Start(1234, tester, token)" },
                    new { press = (Action)panel.ShowOfferWall, call = "LaunchOfferWall(Gems)" },
                    new { press = (Action)panel.ShowInterstitial, call = "LaunchInterstitial(Gems)" },
                    new { press = (Action)panel.RequestCoins, call = "RequestNewCoins()" },
                    new { press = (Action)(() => panel.SetCoinsNotification(false)), call = "ShowCoinsNotification(false)" },
                    new { press = (Action)panel.ReportAction, call = "ReportActionCompleted(A7)" },
                    new { press = (Action)panel.RequestVideo, call = "RequestVideoOffer(Gems, 1)" },
                    new { press = (Action)panel.StartVideo, call = "StartVideoOffer()" },
                    new { press = (Action)(() => panel.SetVideoRewardNotification(false)), call = "ShowVideoRewardNotification(false)" },
                };
                foreach (var c in cases)
                {
                    int before = plugin.Calls.Count;
                    c.press();
                    Assert.True(plugin.Calls.Count == before + 1 && plugin.Calls[before] == c.call,
                                c.call + ": " + (plugin.Calls.Count > before ? plugin.Calls[before] : "nothing"));
                }
                Assert.True(!panel.CoinsNotification && !panel.VideoRewardNotification, "the toggles keep their values");
            });
        }

        public static void EachCallbackSetsItsText()
        {
            Stage((panel, plugin) =>
            {
                plugin.Raise("OnCoinsReceived", 12.5, "tx9");
                Assert.True(panel.RequestResult == "12.5 tx9" && panel.Transaction == "tx9" && panel.CoinsStatus == "received", panel.RequestResult);
                plugin.Raise("OnCoinsRequestFailed", "NETWORK", "42", "offline");
                Assert.Equal("NETWORK 42 offline", panel.RequestResult, "the failure's type, code and message");
                int calls = plugin.Calls.Count;
                plugin.Raise("OnVideoOffersAvailable");
                Assert.True(panel.VideoStatus != "" && plugin.Calls.Count == calls + 1 && plugin.Calls[calls] == "StartVideoOffer()",
                            "an available offer is started");
                plugin.Raise("OnVideoStatus", "playing");
                Assert.Equal("playing", panel.VideoStatus, "the video's status");
                plugin.Raise("OnInterstitialStatus", "shown");
                plugin.Raise("OnOfferWallStatus", "open");
                Assert.True(panel.InterstitialStatus == "shown" && panel.OfferWallStatus == "open", "the two statuses");
                plugin.Raise("OnError", "bad token");
                Assert.True(panel.ErrorShown && panel.ErrorText == "bad token", "the error box");
                panel.CloseError();
                Assert.True(!panel.ErrorShown && panel.ErrorText == "" && panel.RequestResult == "", "closed: cleared");
            });
        }

        public static void AGonePanelHearsNoCallbacks()
        {
            IOSSponsorPayPlugin plugin = IOSSponsorPayPlugin.Instance;
            OfferWallTestPanel gone = null;
            Stage((panel, p) => gone = panel);
            SceneObjects.Run(() => plugin.Raise("OnError", "late"));
            Assert.True((object)gone != null && !gone.ErrorShown, "no callback reached the destroyed panel");
        }
    }
}
