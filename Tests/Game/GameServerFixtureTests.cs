using System;
using System.Net.Sockets;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The fixture's server reaches a test through the settings: its login endpoint answers a login.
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
    }
}
