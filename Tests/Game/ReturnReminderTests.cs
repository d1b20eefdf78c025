using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The scene controllers' life-cycle handlers: the return reminder at a pause, the quit.
    public static class ReturnReminderTests
    {
        static double HoursAhead(SceneController controller)
        {
            return (controller.reminderFireDate - DateTime.Now).TotalHours;
        }

        public static void ThePauseSchedulesOneReminderFromTheLastReward()
        {
            Assert.Equal(8, (int)Application.platform, "the device player");
            var controller = new GameObject("Scene").AddComponent<BareSceneController>();
            GameApp app = GameApp.Instance;
            app.profile.loaded = false;
            var cases = new[] { new { since = 10.0, ahead = 62.0 }, new { since = 60.0, ahead = 24.0 }, new { since = 100.0, ahead = 24.0 },
                                new { since = 24.0 * 365 * 20, ahead = 24.0 } };
            foreach (var c in cases)
            {
                app.enteredForeground = true;
                // Half a minute short of the hours: the remaining hours are truncated to whole ones.
                PlayerProfile.lastDate = DateTime.Now.AddHours(-c.since).AddSeconds(30);
                int before = controller.remindersScheduled;
                controller.OnPause();
                Assert.True(!app.enteredForeground && controller.remindersScheduled == before + 1, c.since + " h: one reminder");
                Assert.True(Math.Abs(HoursAhead(controller) - c.ahead) < 0.02,
                            c.since + " h since the last reward: " + HoursAhead(controller) + " h ahead, not " + c.ahead);
            }
            Assert.Equal(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.ReturnReminder), controller.reminderText, "its text");

            // A second pause in the same background period does nothing more.
            int scheduled = controller.remindersScheduled;
            var log = EngineHost.CaptureLog(() => controller.OnPause());
            Assert.True(controller.remindersScheduled == scheduled, "not rescheduled");
            Assert.True(log.Count == 1 && log[0].Value == "scene: pause, in the foreground False", "and not saved: " + log.Count);

            log = EngineHost.CaptureLog(() => controller.LogFault(7));
            Assert.True(log.Count == 1 && log[0].Value == "scene: fault 7 in Scene", "the fault line");
            Object.DestroyImmediate(controller.gameObject);
        }

        public static void TheQuitDisconnectsAnOnlineSession()
        {
            var listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            try
            {
                var controller = new GameObject("Scene").AddComponent<BareSceneController>();
                GameApp app = GameApp.Instance;
                NetworkConnection connection = app.CreateNetClient("127.0.0.1", ((IPEndPoint)listener.LocalEndpoint).Port);
                TcpClient peer = listener.AcceptTcpClient();
                var watch = Stopwatch.StartNew();
                while (!connection.IsOpen && watch.Elapsed.TotalSeconds < 5)
                    System.Threading.Thread.Sleep(10);
                app.netSession.connectionMode = 1;
                Assert.True(app.netSession.IsOnline(), "online");
                controller.OnQuit();
                Assert.True(!connection.IsOpen, "disconnected at quit");
                peer.Close();
                app.netSession.connectionMode = 0;
                app.netClient = null;
                Object.DestroyImmediate(controller.gameObject);
            }
            finally
            {
                listener.Stop();
            }
        }
    }
}
