using System;
using System.Collections;
using System.Net.Sockets;

namespace TarneGame
{
    // Run with the GameServer fixture: the player's settings carry the loopback server's endpoints,
    // and its login listener accepts a connection.
    [Scenario("GameServerPorts")]
    public sealed class GameServerPortsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            foreach (string key in new[] { "net.login", "net.robot", "net.web", "net.control" })
            {
                string endpoint = GameSettings.Get(key, "");
                driver.Check(endpoint.StartsWith("127.0.0.1:"), key + " is a loopback endpoint, not \"" + endpoint + "\"");
            }
            string login = GameSettings.Get("net.login", "");
            using (var client = new TcpClient())
            {
                client.Connect("127.0.0.1", int.Parse(login.Substring(login.IndexOf(':') + 1)));
                driver.Check(client.Connected, "the login listener accepts");
            }
            yield break;
        }
    }
}
