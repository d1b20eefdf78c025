using System;
using System.Net.Sockets;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The fixture's server reaches a test through the settings: its login endpoint answers a login,
    // and its web port answers the reward check with the grant its control port was given.
    [NeedsGameServer]
    public static class GameServerFixtureTests
    {
        public static void TheLoginEndpointOfTheSettingsAnswers()
        {
            string login = GameSettings.Get("net.login", "");
            Assert.True(login.StartsWith("127.0.0.1:"), "the fixture's login endpoint: \"" + login + "\"");
            int port = int.Parse(login.Substring(login.IndexOf(':') + 1));
            using (var client = new TcpClient("127.0.0.1", port))
            {
                client.ReceiveTimeout = 5000;
                NetworkStream stream = client.GetStream();
                // Login (1): text8 "fixture", text8 "b", text8 "c".
                byte[] frame = { 0, 1, 0, 12, 7, (byte)'f', (byte)'i', (byte)'x', (byte)'t', (byte)'u', (byte)'r', (byte)'e', 1, (byte)'b', 1, (byte)'c' };
                stream.Write(frame, 0, frame.Length);
                var header = new byte[5];
                for (int at = 0; at < header.Length;)
                {
                    int n = stream.Read(header, at, header.Length - at);
                    Assert.True(n > 0, "the server answers");
                    at += n;
                }
                Assert.Equal(1, header[0] << 8 | header[1], "the login reply");
                Assert.Equal(0, (int)header[4], "result 0");
            }
        }

        public static void ARewardGrantIsPaidToTheNextOffersCheckOnce()
        {
            string web = GameSettings.Get(GameLiterals.Settings.NetWeb, "");
            Assert.True(web.StartsWith("127.0.0.1:"), "the fixture's web endpoint: \"" + web + "\"");
            GameSettings.Set(GameLiterals.OffSettings.RewardBaseUrl, "http://" + web + "/reward");
            GameSettings.Set(GameLiterals.OffSettings.RewardFrameBefore, "pre");
            GameSettings.Set(GameLiterals.OffSettings.RewardFrameAfter, "post");
            try
            {
                GameApp.Instance.deviceId = "fixture";
                MithrilRewardReceiver.TakePending();
                string answer = ServerControl.Send("reward 100");
                Assert.True(answer.StartsWith("ok"), "reward 100: " + answer);
                new RewardCheckWorker().Run();
                Assert.Equal(100, MithrilRewardReceiver.TakePending(), "the offers source is granted 100, the videos none");
                new RewardCheckWorker().Run();
                Assert.Equal(0, MithrilRewardReceiver.TakePending(), "a grant is paid once");
                Assert.True(ServerControl.Send("reward x").StartsWith("error"), "an amount that is no number is refused");
            }
            finally
            {
                GameSettings.Set(GameLiterals.OffSettings.RewardBaseUrl, null);
                GameSettings.Set(GameLiterals.OffSettings.RewardFrameBefore, null);
                GameSettings.Set(GameLiterals.OffSettings.RewardFrameAfter, null);
            }
        }
    }
}
