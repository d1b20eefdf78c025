using System;
using System.IO;
using System.Net.Sockets;
using System.Text;

namespace TarneGame
{
    // The loopback game server's control port (setting net.control): one command a line,
    // answered by one line, "ok ..." or "error: ...". Test and debug builds only.
    public static class ServerControl
    {
        const int TimeoutMs = 5000;

        // The server's answer, or an error text of our own when the port cannot be reached.
        public static string Send(string line)
        {
            string host;
            int port;
            if (!NetSettings.TryParseEndpoint(NetSettings.Control, out host, out port))
                return "error: no control port in net.control (\"" + NetSettings.Control + "\")";
            try
            {
                using (var client = new TcpClient())
                {
                    client.ReceiveTimeout = TimeoutMs;
                    client.SendTimeout = TimeoutMs;
                    client.Connect(host, port);
                    NetworkStream stream = client.GetStream();
                    byte[] command = Encoding.UTF8.GetBytes(line + "\n");
                    stream.Write(command, 0, command.Length);
                    return ReadLine(stream);
                }
            }
            catch (Exception e)
            {
                return "error: " + e.Message;
            }
        }

        static string ReadLine(Stream stream)
        {
            var text = new StringBuilder();
            for (int next = stream.ReadByte(); next >= 0 && next != '\n'; next = stream.ReadByte())
                text.Append((char)next);
            return text.ToString().TrimEnd('\r');
        }
    }
}
