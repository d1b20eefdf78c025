using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The remote-notification registration: the token as hexadecimal, nothing without the
    // central object's flag, and one report that reaches the loopback server's web port.
    [NeedsGameServer]
    public static class NotificationRegistrarTests
    {
        const string Format = "/register?a={0}&n={1}&k={2}&u={3}&t={4}&d={5}&m={6}&v={7}&x={8}{9}{10}";

        public static void TheTokenIsHexadecimalPairs()
        {
            Assert.Equal("0AFF", RemoteNotificationRegistrar.Hex(new byte[] { 0x0A, 0xFF }), "0A FF");
            Assert.Equal("", RemoteNotificationRegistrar.Hex(new byte[0]), "no bytes");
            Assert.True(RemoteNotificationRegistrar.Url(new byte[] { 1 }) == null, "the shipped settings report nothing");
        }

        public static void WithoutTheFlagNothingHappens()
        {
            GameApp.Instance.pushRegistrationPending = false;
            var registrar = new GameObject("Registrar").AddComponent<RemoteNotificationRegistrar>();
            for (int i = 0; i < 3; ++i)
                EngineHost.RunFrame(0.1f);
            Assert.True(!registrar.Sent && registrar.Request == null, "no report");
            TarneEngine.Object.DestroyImmediate(registrar.gameObject);
        }

        public static void ATokensReportReachesTheWebService()
        {
            string name = GameSettings.EnvironmentName(GameLiterals.OffSettings.NetNotifyUrl);
            Environment.SetEnvironmentVariable(name, Format);
            try
            {
                GameApp app = GameApp.Instance;
                app.pushRegistrationPending = true;
                app.deviceId = "device-" + System.Diagnostics.Process.GetCurrentProcess().Id;
                var registrar = new GameObject("Registrar").AddComponent<RemoteNotificationRegistrar>();
                var lines = EngineHost.CaptureLog(() => registrar.Report(new byte[] { 0x0A, 0xFF }));
                Assert.True(lines.Exists(line => line.Value.Contains("<token of 2 bytes>")) && !lines.Exists(line => line.Value.Contains("0AFF")),
                    "the log leaves the token out");
                Assert.True(registrar.Sent && !app.pushRegistrationPending, "sent, and the flag cleared");
                LoopbackWeb.Finish(registrar.Request);
                string log = ServerControl.Send("web-log");
                Assert.True(log.Contains("GET /register?a=tarne&n=Tarne+Online&k=1&u=" + app.deviceId + "&t=0AFF&"), "the server saw it: " + log);
                Assert.True(log.Contains("&x=000 "), "the tail three times: " + log);
                TarneEngine.Object.DestroyImmediate(registrar.gameObject);
            }
            finally
            {
                Environment.SetEnvironmentVariable(name, null);
            }
        }
    }
}
