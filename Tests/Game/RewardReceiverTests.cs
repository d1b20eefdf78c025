using System;
using System.Collections.Generic;
using SponsorPay;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The reward road's receiver through script messages to "DivevuvIrudoda", stepped by the host's
    // frames. Saves go to a folder of the test's own; the profile counts the ones written.
    public static class RewardReceiverTests
    {
        const float kFrame = 0.1f;

        static GameObject Make()
        {
            HostClock.WarmUp();
            SaveFixture.UseFolder("RewardReceiver");
            var go = new GameObject(GameLiterals.Managers.RewardReceiver);
            go.AddComponent<MithrilRewardReceiver>();
            EngineHost.RunFrame(kFrame);
            MithrilRewardReceiver.TakePending();
            return go;
        }

        static void Send(string method, string text)
        {
            GameObject.Find(GameLiterals.Managers.RewardReceiver).SendMessage(method, text);
        }

        // The saves written while the action runs.
        static int Saves(Action action)
        {
            PlayerProfile profile = GameApp.Instance.profile;
            int before = profile.saveCount;
            action();
            return profile.saveCount - before;
        }

        public static void GrantsAreCappedPendingAndCreditedAtTheNextCheck()
        {
            GameObject go = Make();
            PlayerProfile profile = GameApp.Instance.profile;
            profile.loaded = true;
            profile.SetValue(10);
            Send("RewardMithril", "2500");
            Assert.Equal(2000, MithrilRewardReceiver.pendingReward, "2500 cut to 2000");
            Send("RewardMithril", " -5 ");
            Assert.Equal(2000, MithrilRewardReceiver.pendingReward, "-5 adds 0");
            EngineHost.CaptureLog(() => Send("RewardMithril", "lots"));
            Assert.Equal(2000, MithrilRewardReceiver.pendingReward, "a text that is no number changes nothing");
            MithrilRewardReceiver.TakePending();
            Send("RewardMithril", "100");
            Send("RewardMithril", "100");
            int saves = Saves(() => HostClock.Frames(25, kFrame));
            Assert.Equal(210, profile.GetValue(), "one credit of 200");
            Assert.Equal(1, saves, "and one save");
            Assert.Equal(0, MithrilRewardReceiver.pendingReward, "nothing pending");

            // Not loaded: amounts wait and go in in one step once it is.
            profile.loaded = false;
            Send("RewardMithril", "30");
            HostClock.Frames(25, kFrame);
            Send("RewardMithril", "40");
            HostClock.Frames(25, kFrame);
            Assert.True(profile.GetValue() == 210 && MithrilRewardReceiver.pendingReward == 70, "pending while not loaded");
            profile.loaded = true;
            EngineHost.CaptureLog(() => HostClock.Frames(25, kFrame));
            Assert.Equal(280, profile.GetValue(), "credited after the load");

            // Paused: the check waits for game time.
            Send("RewardMithril", "5");
            Time.timeScale = 0f;
            HostClock.Frames(40, kFrame);
            Assert.Equal(280, profile.GetValue(), "not while the time scale is 0");
            Time.timeScale = 1f;
            EngineHost.CaptureLog(() => HostClock.Frames(25, kFrame));
            Assert.Equal(285, profile.GetValue(), "after play resumes");

            profile.SetValue(GameLimits.maxBalance - 1);
            Send("RewardMithril", "2000");
            EngineHost.CaptureLog(() => HostClock.Frames(25, kFrame));
            Assert.Equal(GameLimits.maxBalance, profile.GetValue(), "the balance kept within its cap");
            profile.loaded = false;
            Object.DestroyImmediate(go);
            GameApp.saveFolderOverride = null;
        }

        public static void RewardNowForegroundVideosAndTheOfferWall()
        {
            GameObject go = Make();
            GameApp app = GameApp.Instance;
            app.profile.loaded = true;
            app.playerData.SetGold(0);
            var cases = new[] { new { text = "3000", gold = 3000, saves = 1 }, new { text = "3001", gold = 3000, saves = 0 },
                                new { text = "0", gold = 3000, saves = 0 } };
            foreach (var c in cases)
            {
                int saves = Saves(() => Send("RewardNow", c.text));
                Assert.Equal(c.gold, app.playerData.GetGold(), "RewardNow " + c.text);
                Assert.Equal(c.saves, saves, "its saves " + c.text);
            }
            app.profile.loaded = false;
            Assert.Equal(0, MithrilRewardReceiver.pendingReward, "RewardNow leaves the pending counter");

            Send("SetCurrentGround", "0");
            Assert.True(app.enteredForeground, "0: back in the foreground");
            Send("SetCurrentGround", "1");
            Assert.True(!app.enteredForeground, "1: not");

            OtherAdsStatus adcolony = AdsManager.Instance.VideoStatus[InGameVideoAds.AdcolonyVideo];
            int views = adcolony.ViewsToday;
            Send("VideoOver", "2");
            Assert.Equal(views + 1, (int)adcolony.ViewsToday, "a video of kind 2 counted");

            List<string> calls = IOSSponsorPayPlugin.Instance.Calls;
            int before = calls.Count;
            Send("ShowSponsorPay", "");
            Send("GetReward", "");
            Assert.Equal(before + 2, calls.Count, "two interstitials asked of the plugin");
            Assert.True(calls[before].StartsWith("LaunchInterstitial"), calls[before]);
            Object.DestroyImmediate(go);
            GameApp.saveFolderOverride = null;
        }
    }
}
