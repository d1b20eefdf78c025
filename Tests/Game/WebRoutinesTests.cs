using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The web coroutines against a loopback server, stepped by hand: each wait pumps the transport.
    public static class WebRoutinesTests
    {
        static readonly string[] s_Keys = {
            GameLiterals.OffSettings.StatusUrl, GameLiterals.OffSettings.NetworkUrl, GameLiterals.OffSettings.StatsUrl, GameLiterals.OffSettings.QueryUrl,
            GameLiterals.OffSettings.RegisterUrl, GameLiterals.OffSettings.LimitUrl, GameLiterals.OffSettings.AppId, GameLiterals.OffSettings.AccessKey,
        };

        static void ClearSettings()
        {
            foreach (string key in s_Keys)
                GameSettings.Set(key, null);
        }

        // Steps the routine to its end; returns the number of waits.
        static int Run(IEnumerator routine, int most = 2000)
        {
            int waits = 0;
            while (routine.MoveNext())
            {
                Assert.True(routine.Current is WaitForSeconds, "only waits yielded: " + routine.Current);
                LoopbackWeb.Pump(5);
                Assert.True(++waits < most, "the routine ends");
            }
            return waits;
        }

        static byte[] Bytes(Action<ByteBuffer> write)
        {
            var buffer = new ByteBuffer(64);
            write(buffer);
            var written = new byte[buffer.position];
            Array.Copy(buffer.Data, written, written.Length);
            return written;
        }

        static string Messages(List<KeyValuePair<LogType, string>> log)
        {
            var texts = new List<string>();
            foreach (var entry in log)
                texts.Add(entry.Value);
            return string.Join("|", texts.ToArray());
        }

        public static void TheAdsConfigReachesAdsManagerAndAFailedStatusStillAsksForWeights()
        {
            using (var server = new LoopbackHttp())
            {
                GameApp.Instance.deviceId = "DEV1";
                GameSettings.Set(GameLiterals.OffSettings.StatusUrl, server.Url("/status/"));
                GameSettings.Set(GameLiterals.OffSettings.NetworkUrl, server.Url("/net/"));
                server.Answer("/status/DEV1", Bytes(b => { b.WriteInt16(3); }));
                server.Answer("/net/DEV1/networks", Bytes(b =>
                {
                    b.WriteInt16(0); b.WriteByte(1); b.WriteString16(AdsManager.FlurryKey); b.WriteByte(1); b.WriteByte(33);
                }));
                AdsManager.Instance.AppStatus = 0;
                var log = EngineHost.CaptureLog(() => Run(new AdsConfigStartupRoutine(null)));
                Assert.Equal("GET /status/DEV1|GET /net/DEV1/networks", string.Join("|", server.Requests.ToArray()), "both requests");
                Assert.Equal((byte)33, AdsManager.Instance.NetworkSettings[AdsManager.FlurryKey].Weight, "the weights in AdsManager");
                Assert.True(Messages(log).Contains("web: asking for the network weights"), "the start-up form says so");

                // A reply that is no status: logged, and the routine goes on.
                server.Answer("/status/DEV1", new byte[1]);
                log = EngineHost.CaptureLog(() => Run(new AdsConfigRoutine(null)));
                Assert.True(Messages(log).Contains("web: app status: "), "the short reply logged: " + Messages(log));
                Assert.Equal(4, server.Requests.Count, "the weights asked again");
                ClearSettings();
                log = EngineHost.CaptureLog(() => Run(new AdsConfigRoutine(null)));
                Assert.Equal("web: web.statusUrl not set|web: web.networkUrl not set", Messages(log), "empty settings skip their requests");
            }
        }

        public static void TheInstallPingRegistersOnlyAnUnregisteredDevice()
        {
            using (var server = new LoopbackHttp())
            {
                GameApp.Instance.deviceId = "AA:BB";
                GameSettings.Set(GameLiterals.OffSettings.AppId, "123456789");
                GameSettings.Set(GameLiterals.OffSettings.AccessKey, "k");
                GameSettings.Set(GameLiterals.OffSettings.QueryUrl, server.Url("/q?key="));
                GameSettings.Set(GameLiterals.OffSettings.RegisterUrl, server.Url("/r?key="));
                string query = "/q?key=k&app=123456789&device=AA:BB", register = "/r?key=k&app=123456789&id=AA:BB&device=AA:BB";
                server.Answer(query, "{\"result\": \"registered\"}");
                server.Answer(register, "{\"result\": 7}");
                var ping = new InstallPingRoutine(null);
                Run(ping);
                Assert.Equal("GET " + query, string.Join("|", server.Requests.ToArray()), "registered: one request");

                var cases = new[] { "{\"result\": \"new\"}", "not json", "{\"other\": 1}" };
                foreach (string first in cases)
                {
                    server.Answer(query, first);
                    int before = server.Requests.Count;
                    ping = new InstallPingRoutine(null);
                    var log = EngineHost.CaptureLog(() => Run(ping));
                    List<string> requests = server.Requests;
                    Assert.Equal(before + 2, requests.Count, first + ": the registration too");
                    Assert.Equal("GET " + register, requests[requests.Count - 1], first + ": its address");
                    Assert.True(ping.registerResult == null && Messages(log).Contains("web: install registration: \"result\" is no text"),
                                first + ": an answer that is no text is logged: " + Messages(log));
                }
                ClearSettings();
            }
        }

        public static void TheStatsUploadTakesTheNewIdOrGivesUpAfter15Seconds()
        {
            using (var server = new LoopbackHttp())
            {
                FlagArray statistics = GameApp.Instance.playerData.statList;
                GameApp.Instance.playerData.record.name = "Hero";
                GameApp.Instance.playerData.SetGold(0);
                statistics.recordId = 5;
                statistics.counters[1] = 9;
                GameSettings.Set(GameLiterals.OffSettings.StatsUrl, server.Url("/stats"));
                server.Answer("/stats", Bytes(b => { b.WriteInt32(77); b.WriteByte(1); }));
                Run(new StatsUploadRoutine(null));
                Assert.Equal("POST /stats 255 bytes", server.Requests[0], "the 255-byte report");
                Assert.True(statistics.recordId == 77 && statistics.counters[1] == 0, "the new id, the counters restarted");

                statistics.counters[1] = 4;
                server.Answer("/stats", new byte[0]);
                Run(new StatsUploadRoutine(null));
                Assert.True(statistics.recordId == 77 && statistics.counters[1] == 4, "an empty reply changes nothing");

                server.Silent("/stats");
                DateTime clock = new DateTime(2026, 1, 1);
                var upload = new StatsUploadRoutine(null) { now = () => clock };
                int waits = 0;
                var log = EngineHost.CaptureLog(() =>
                {
                    while (upload.MoveNext())
                    {
                        clock = clock.AddSeconds(0.5);
                        LoopbackWeb.Pump(1);
                        Assert.True(++waits < 100, "it gives up");
                    }
                });
                Assert.Equal(31, waits, "half-second waits until more than 15 s have passed");
                Assert.True(Messages(log).Contains("web: statistics: no reply in 15 s") && statistics.counters[1] == 4, "given up, nothing applied");
                ClearSettings();
            }
        }

        public static void TheStatusCheckStoresBothValues()
        {
            using (var server = new LoopbackHttp())
            {
                GameApp.Instance.deviceId = "D";
                GameSettings.Set(GameLiterals.OffSettings.StatusUrl, server.Url("/s/"));
                GameSettings.Set(GameLiterals.OffSettings.LimitUrl, server.Url("/l/"));
                server.Answer("/s/D", Bytes(b => { b.WriteInt16(0); b.WriteByte(2); b.WriteByte(0); }));
                server.Answer("/l/D", " 120\n");
                Run(new StatusCheckRoutine(null));
                Assert.Equal("2 120", GameApp.Instance.serverStatus + " " + GameApp.Instance.rewardReportLimit, "status byte and limit");
                server.Answer("/s/D", Bytes(b => { b.WriteInt16(1); b.WriteByte(9); }));
                server.Answer("/l/D", "many");
                var log = EngineHost.CaptureLog(() => Run(new StatusCheckRoutine(null)));
                Assert.Equal("2 120", GameApp.Instance.serverStatus + " " + GameApp.Instance.rewardReportLimit, "a failed status and a bad limit keep both");
                Assert.True(Messages(log).Contains("web: reward limit: "), "logged");
                ClearSettings();
            }
        }

        public static void TheResultDialogClosesAfterTwoSeconds()
        {
            var a = new TeamResult();
            VersusResultDialog.Show(a, new TeamResult(), VersusResultDialog.OnlineEnd);
            var hide = new OverlayHideRoutine();
            Assert.True(hide.MoveNext() && hide.Current is WaitForSeconds && VersusResultDialog.Open != null, "waits first");
            Assert.True(!hide.MoveNext() && VersusResultDialog.Open == null, "then closes the dialog");
            Assert.Throws<NotSupportedException>(() => hide.Reset(), "no reset");
        }
    }
}
