using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The server reward check and its HTTP client against a loopback server.
    public static class RewardCheckTests
    {
        static void Settings(string baseUrl, string before, string after)
        {
            GameSettings.Set(GameLiterals.OffSettings.RewardBaseUrl, baseUrl);
            GameSettings.Set(GameLiterals.OffSettings.RewardFrameBefore, before);
            GameSettings.Set(GameLiterals.OffSettings.RewardFrameAfter, after);
        }

        static List<RewardCredit> TakeCredits()
        {
            List<RewardCredit> credits = AdsManager.Instance.rewardCredits;
            lock (credits)
            {
                var taken = new List<RewardCredit>(credits);
                credits.Clear();
                return taken;
            }
        }

        static string Messages(List<KeyValuePair<LogType, string>> log)
        {
            var texts = new List<string>();
            foreach (var entry in log)
                texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void RepliesAreCreditedWithinTheCapOrNotAtAll()
        {
            var cases = new[] {
                new { reply = "a&b&250#c&d&900", pending = 850, credit = 850 },
                new { reply = "a&b&-50", pending = 0, credit = 0 },
                new { reply = RewardCheckWorker.FailureText, pending = 0, credit = -1 },
                new { reply = RewardCheckWorker.NoGrantMarker + " today", pending = 0, credit = -1 },
            };
            foreach (var c in cases)
            {
                MithrilRewardReceiver.TakePending();
                TakeCredits();
                RewardCheckWorker.Credit("offers", c.reply);
                Assert.Equal(c.pending, MithrilRewardReceiver.pendingReward, c.reply);
                List<RewardCredit> credits = TakeCredits();
                Assert.Equal(c.credit < 0 ? 0 : 1, credits.Count, c.reply + ": credits");
                if (c.credit >= 0)
                    Assert.Equal("offers " + c.credit, credits[0].source + " " + credits[0].amount, c.reply + ": the credit");
            }
            MithrilRewardReceiver.TakePending();
            Assert.Throws<FormatException>(() => RewardCheckWorker.Credit("offers", "a&b&100#a&b"), "a two-field entry");
            Assert.Equal(100, MithrilRewardReceiver.pendingReward, "the entry before it stays added");
            Assert.Equal(0, TakeCredits().Count, "no credit delivered");
            MithrilRewardReceiver.TakePending();
            Assert.Equal("a9993e364706816aba3e25717850c26c9cd0d89d", RewardCheckWorker.Sha1Hex("abc"), "SHA-1, lower-case hex");
            Assert.Equal("900150983cd24fb0d6963f7d28e17f72", RewardCheckWorker.Md5Hex("abc"), "MD5");
        }

        public static void DeliveredCreditsBecomeTitleNoticesOldestFirst()
        {
            List<RewardNotice> notices = AdsManager.Instance.PendingRewardNotices;
            notices.Clear();
            TakeCredits();
            RewardCheckWorker.Credit("offers", "a&b&250#c&d&900");
            RewardCheckWorker.Credit("offers", "a&b&-50");
            RewardCheckWorker.Credit("videos", "a&b&30");
            MithrilRewardReceiver.TakePending();
            Assert.Equal(2, AdsManager.Instance.DeliverCredits(), "a notice per credit of some Mithril");
            Assert.Equal("offers 850|videos 30", string.Join("|", notices.ConvertAll(n => n.Source + " " + n.Amount).ToArray()), "oldest first, the empty credit left out");
            Assert.Equal(0, TakeCredits().Count, "the credits are taken");
            Assert.Equal(0, AdsManager.Instance.DeliverCredits(), "each credit is told once");
            notices.Clear();
        }

        public static void TheClientReadsStatusAndBody()
        {
            using (var server = new LoopbackHttp())
            {
                server.Answer("/ok", "a&b&5");
                server.Answer("/two", Encoding.UTF8.GetBytes("x"), "200 Not Bad");
                server.Answer("/moved", Encoding.UTF8.GetBytes("x"), "302 Found");
                server.Answer("/open", Encoding.UTF8.GetBytes("\uFEFFstreamed to the end"), "200 OK", true);
                server.Answer("/huge", new byte[SocketWebClient.MostBodyBytes + 1], "200 OK", true);
                Assert.Equal("a&b&5", SocketWebClient.RequestText(server.Url("/ok")), "a framed body");
                Assert.Equal("x", SocketWebClient.RequestText(server.Url("/two")), "a two-word reason: the status is its second word");
                Assert.Equal("", SocketWebClient.RequestText(server.Url("/moved")), "not 200: empty");
                Assert.Equal("streamed to the end", SocketWebClient.RequestText(server.Url("/open")), "to the end of the stream, no mark");
                Assert.Throws<System.IO.IOException>(() => SocketWebClient.RequestText(server.Url("/huge"), "", 0), "more than 64 KiB");
                Assert.Equal("GET /ok", server.Requests[0], "a GET");
                Assert.Equal("POST /ok 4 bytes", Post(server), "a POST with its length");
                Assert.Throws<UriFormatException>(() => SocketWebClient.RequestText("no address"), "an address that does not parse");
            }
            Assert.Equal("0 200 0 0", SocketWebClient.StatusOf("") + " " + SocketWebClient.StatusOf("HTTP/1.1 200 OK") + " "
                + SocketWebClient.StatusOf("HTTP/1.1 x OK") + " " + SocketWebClient.StatusOf("HTTP/1.1 200"), "status lines");
        }

        static string Post(LoopbackHttp server)
        {
            SocketWebClient.RequestText(server.Url("/ok"), "body", 0);
            List<string> requests = server.Requests;
            return requests[requests.Count - 1];
        }

        public static void ARefusedPortIsTriedThreeTimesTwoSecondsApart()
        {
            var listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            int port = ((IPEndPoint)listener.LocalEndpoint).Port;
            listener.Stop();
            var watch = Stopwatch.StartNew();
            Assert.Throws<SocketException>(() => SocketWebClient.RequestText("http://127.0.0.1:" + port + "/r"), "refused three times");
            double seconds = watch.Elapsed.TotalSeconds;
            Assert.True(seconds >= 3.9 && seconds < 8, "two waits of 2 s: " + seconds);
            Assert.True(!SocketWebClient.CanConnect("127.0.0.1", port), "cannot connect");
        }

        public static void ARunAsksBothSourcesOnceAndIsOffWithoutItsSecrets()
        {
            using (var server = new LoopbackHttp())
            {
                GameApp app = GameApp.Instance;
                app.deviceId = "dev";
                MithrilRewardReceiver.TakePending();
                TakeCredits();
                Settings("", "", "");
                var log = EngineHost.CaptureLog(() => new RewardCheckWorker().Run());
                Assert.Equal("reward check: off", Messages(log), "no framing: off, no request");
                Assert.Equal(0, server.Requests.Count, "nothing asked");

                Settings(server.Url("/reward"), "pre", "post");
                string idHash = RewardCheckWorker.Sha1Hex("dev");
                string a = "/reward?uid=" + idHash + "&sig=" + RewardCheckWorker.Md5Hex("pre" + idHash + "post");
                string b = "/reward?user=dev&sig=" + RewardCheckWorker.Md5Hex("predevpost");
                server.Answer(a, "x&y&20");
                server.Answer(b, "x&y&700");
                new RewardCheckWorker().Run();
                Assert.Equal("GET " + a + "|GET " + b, string.Join("|", server.Requests.ToArray()), "source A, then B");
                Assert.Equal(620, MithrilRewardReceiver.pendingReward, "20 + 600");
                List<RewardCredit> credits = TakeCredits();
                Assert.Equal("offers 20|videos 600", credits[0].source + " " + credits[0].amount + "|" + credits[1].source + " " + credits[1].amount,
                             "a credit per source");
                MithrilRewardReceiver.TakePending();

                // Two starts without a restart: one run.
                Assert.True(GameApp.IsReachable(), "the host's network is reachable");
                int before = server.Requests.Count;
                app.networkThreadStarted = false;
                app.StartNetworkThread();
                app.StartNetworkThread();
                var watch = Stopwatch.StartNew();
                while (server.Requests.Count < before + 2 && watch.Elapsed.TotalSeconds < 10)
                    System.Threading.Thread.Sleep(20);
                System.Threading.Thread.Sleep(300);
                Assert.Equal(before + 2, server.Requests.Count, "one run asks each source once");
                Assert.True(app.networkThreadStarted, "and stays started");
                MithrilRewardReceiver.TakePending();
                TakeCredits();
                Settings(null, null, null);
            }
        }
    }
}
