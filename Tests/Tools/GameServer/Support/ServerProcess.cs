using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace TarneGameServer.Tests
{
    // The server run as its own process on ports the system chooses, its log kept, its control
    // port at hand. Disposing sends quit and waits for the exit.
    public sealed class ServerProcess : IDisposable
    {
        readonly Process process;
        readonly List<string> log = new List<string>();
        readonly string folder;
        public readonly Dictionary<string, int> Ports = new Dictionary<string, int>();
        TcpClient control;
        StreamReader controlIn;
        public string PortsFile { get { return Path.Combine(folder, "ports.env"); } }

        public ServerProcess(params string[] options)
        {
            folder = Path.Combine(Path.GetTempPath(), "tarne-server-test-" + Process.GetCurrentProcess().Id + "-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            var start = new ProcessStartInfo(TestMain.Mono, "--debug \"" + TestMain.Server + "\" --ports-file \"" + PortsFile + "\" " + string.Join(" ", options))
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
                RedirectStandardError = true,
            };
            process = Process.Start(start);
            process.OutputDataReceived += (s, e) => { if (e.Data != null) lock (log) log.Add(e.Data); };
            process.ErrorDataReceived += (s, e) => { if (e.Data != null) lock (log) log.Add(e.Data); };
            process.BeginOutputReadLine();
            process.BeginErrorReadLine();
            var watch = Stopwatch.StartNew();
            while (!File.Exists(PortsFile))
            {
                if (process.HasExited || watch.ElapsedMilliseconds > 20000)
                    throw new Exception("the server did not start: " + string.Join("\n", Log()));
                Thread.Sleep(20);
            }
            // The listeners' host:port lines; the services' URL and key lines are the game's.
            foreach (string line in File.ReadAllLines(PortsFile))
            {
                string[] pair = line.Split('=');
                int port;
                if (pair[1].StartsWith("127.0.0.1:", StringComparison.Ordinal) && int.TryParse(pair[1].Substring(10), out port))
                    Ports[pair[0]] = port;
            }
        }

        public int Login { get { return Ports["TARNE_GAME_NET_LOGIN"]; } }
        public int Robot { get { return Ports["TARNE_GAME_NET_ROBOT"]; } }
        public int Control { get { return Ports["TARNE_GAME_NET_CONTROL"]; } }
        public int Web { get { return Ports["TARNE_GAME_NET_WEB"]; } }

        public string[] Log()
        {
            lock (log)
                return log.ToArray();
        }

        // Waits until a log line contains the text.
        public string WaitForLog(string text, int milliseconds = 5000)
        {
            var watch = Stopwatch.StartNew();
            while (watch.ElapsedMilliseconds < milliseconds)
            {
                string line = Log().FirstOrDefault(l => l.Contains(text));
                if (line != null)
                    return line;
                Thread.Sleep(10);
            }
            throw new Exception("no log line with \"" + text + "\" in:\n" + string.Join("\n", Log()));
        }

        public string Command(string line)
        {
            if (control == null)
            {
                control = new TcpClient("127.0.0.1", Control);
                controlIn = new StreamReader(control.GetStream(), Encoding.UTF8);
                control.ReceiveTimeout = 10000;
            }
            byte[] bytes = Encoding.UTF8.GetBytes(line + "\n");
            control.GetStream().Write(bytes, 0, bytes.Length);
            return controlIn.ReadLine();
        }

        public void Ok(string line)
        {
            string answer = Command(line);
            if (answer != "ok")
                throw new Exception(line + " answered " + answer);
        }

        // One counter of the stats line.
        public long Stat(string name)
        {
            string stats = Command("stats");
            foreach (string word in stats.Split(' '))
                if (word.StartsWith(name + "=", StringComparison.Ordinal))
                    return long.Parse(word.Substring(name.Length + 1));
            throw new Exception("no " + name + " in " + stats);
        }

        public bool Exited { get { return process.HasExited; } }
        public int Id { get { return process.Id; } }

        public void Dispose()
        {
            try
            {
                if (!process.HasExited)
                    Command("quit");
            }
            catch (Exception)
            {
            }
            if (!process.WaitForExit(10000))
                process.Kill();
            process.WaitForExit();
            if (control != null)
                control.Close();
            Directory.Delete(folder, true);
        }
    }
}
