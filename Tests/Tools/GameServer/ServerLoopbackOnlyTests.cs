using System;
using System.Diagnostics;
using System.IO;
using System.Linq;
using TarneEngine.TestSupport;

namespace TarneGameServer.Tests
{
    public static class ServerLoopbackOnlyTests
    {
        public static void EveryListenerIsOnTheLoopbackAddress()
        {
            using (var server = new ServerProcess())
            {
                string listening = server.WaitForLog("Game server listening: ");
                foreach (string name in new[] { "login", "game", "robot", "control", "web" })
                    Assert.True(listening.Contains(name + " 127.0.0.1:"), name + " on 127.0.0.1: " + listening);
                Assert.Equal(4, server.Ports.Count, "four listeners in the ports file");
                // The services' URLs are on the loopback address too; their keys are no address.
                foreach (string line in File.ReadAllLines(server.PortsFile))
                    Assert.True(line.Contains("=127.0.0.1:") || line.Contains("=http://127.0.0.1:") || line.StartsWith("TARNE_GAME_WEB_APPID=") ||
                                line.StartsWith("TARNE_GAME_WEB_ACCESSKEY="), "override line " + line);

                // The kernel's own table: each port is listened on at 127.0.0.1 (0100007F) only.
                string[] table = File.ReadAllLines("/proc/net/tcp").Skip(1).ToArray();
                var ports = listening.Split(' ').Where(w => w.StartsWith("127.0.0.1:")).Select(w => int.Parse(w.Substring(10).TrimEnd(','))).ToList();
                Assert.Equal(5, ports.Count, "five listeners");
                foreach (int port in ports)
                {
                    string hex = ":" + port.ToString("X4");
                    var listeners = table.Select(l => l.Trim().Split(' ').Where(f => f.Length > 0).ToArray())
                        .Where(f => f[1].EndsWith(hex) && f[3] == "0A").ToList();
                    Assert.Equal(1, listeners.Count, "one listener on port " + port);
                    Assert.Equal("0100007F" + hex, listeners[0][1], "port " + port + " bound to 127.0.0.1");
                }
            }
        }

        public static void AnotherBindAddressIsRefused()
        {
            foreach (string address in new[] { "0.0.0.0", "::", "192.168.1.2" })
            {
                var start = new ProcessStartInfo(TestMain.Mono, "--debug \"" + TestMain.Server + "\" --bind " + address)
                {
                    UseShellExecute = false,
                    RedirectStandardError = true,
                };
                using (Process process = Process.Start(start))
                {
                    string errors = process.StandardError.ReadToEnd();
                    process.WaitForExit();
                    Assert.True(errors.Contains("game server: only 127.0.0.1"), "refusal for " + address + ": " + errors);
                    Assert.True(process.ExitCode != 0, "status for " + address);
                }
            }
        }
    }
}
