using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Net.Sockets;
using System.Threading;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // Robot-port clients in rooms of four, posing at 5 Hz with heartbeats: every pose reaches the
    // three others, no connection drops, the server keeps its threads and memory bounded.
    public static class ServerLoadTests
    {
        const int Connections = 200, MaxThreads = 32, MaxRssMb = 256;

        sealed class Client
        {
            public Socket Socket;
            public readonly List<byte> Pending = new List<byte>();
            public long Poses;
            public bool Dropped;
        }

        static int Seconds
        {
            get
            {
                string text = Environment.GetEnvironmentVariable("TARNE_LOAD_SECONDS");
                int seconds;
                return text != null && int.TryParse(text, out seconds) && seconds > 0 ? seconds : 60;
            }
        }

        static int Status(int pid, string field)
        {
            string line = File.ReadAllLines("/proc/" + pid + "/status").First(l => l.StartsWith(field + ":"));
            return int.Parse(new string(line.Substring(field.Length + 1).Trim().TakeWhile(char.IsDigit).ToArray()));
        }

        public static void TwoHundredConnectionsForAMinute()
        {
            using (var server = new ServerProcess())
            {
                var raw = new List<RawClient>();
                for (int i = 0; i < Connections; ++i)
                {
                    var client = new RawClient(server.Robot);
                    client.Send(12, I32(0), Text8("load" + i), Text8("p"), B(0));
                    Fields ok = client.Expect(12);
                    ok.U8();
                    client.Account = ok.I32();
                    raw.Add(client);
                }
                for (int first = 0; first < Connections; first += 4)
                {
                    raw[first].Send(4, ServerRawClientTests.Create("load" + first, 0, 0, 0));
                    int room = raw[first].Expect(4).I16();
                    for (int j = 1; j < 4; ++j)
                    {
                        raw[first + j].Send(5, I16(room), I16(1), I16(0));
                        Assert.Equal(room, raw[first + j].Expect(5).I16(), "joined");
                    }
                    raw[first].Send(9);
                    for (int j = 0; j < 4; ++j)
                        raw[first + j].Expect(9);
                }
                var clients = raw.Select(r => new Client { Socket = r.Socket }).ToList();
                foreach (Client c in clients)
                    c.Socket.Blocking = false;

                long inBefore = server.Stat("frames_in"), outBefore = server.Stat("frames_out");
                int seconds = Seconds;
                var watch = Stopwatch.StartNew();
                long sent = 0;
                int maxThreads = 0, maxRss = 0;
                var buffer = new byte[65536];
                var pose = Cat(I16(4), I16(12), B(0, 0), B(0, 0), B(0, 0, 0, 0));
                byte[] poseFrame = Cat(I16(102), I16(pose.Length), pose);
                byte[] beatFrame = Cat(I16(100), I16(9), B(0), I64(0));
                long nextTick = 0;
                int tick = 0;
                var bySocket = clients.ToDictionary(c => c.Socket);
                Action read = () =>
                {
                    var ready = clients.Where(c => !c.Dropped).Select(c => c.Socket).ToList();
                    if (ready.Count == 0)
                        return;
                    Socket.Select(ready, null, null, 10000);
                    foreach (Socket socket in ready)
                    {
                        Client c = bySocket[socket];
                        SocketError error;
                        int n = socket.Receive(buffer, 0, buffer.Length, SocketFlags.None, out error);
                        if (error == SocketError.WouldBlock)
                            continue;
                        if (error != SocketError.Success || n == 0)
                        {
                            c.Dropped = true;
                            continue;
                        }
                        for (int i = 0; i < n; ++i)
                            c.Pending.Add(buffer[i]);
                        while (c.Pending.Count >= 4)
                        {
                            int length = c.Pending[2] << 8 | c.Pending[3];
                            if (c.Pending.Count < 4 + length)
                                break;
                            if ((c.Pending[0] << 8 | c.Pending[1]) == 102)
                                ++c.Poses;
                            c.Pending.RemoveRange(0, 4 + length);
                        }
                    }
                };
                while (watch.ElapsedMilliseconds < seconds * 1000L)
                {
                    if (watch.ElapsedMilliseconds >= nextTick)
                    {
                        nextTick += 200;
                        bool beat = tick++ % 5 == 0;
                        foreach (Client c in clients)
                        {
                            SendAll(c, poseFrame);
                            if (beat)
                                SendAll(c, beatFrame);
                        }
                        sent += clients.Count;
                        if (beat)
                        {
                            maxThreads = Math.Max(maxThreads, Status(server.Id, "Threads"));
                            maxRss = Math.Max(maxRss, Status(server.Id, "VmRSS") / 1024);
                        }
                    }
                    read();
                }
                var drain = Stopwatch.StartNew();
                long expected = sent * 3;
                while (clients.Sum(c => c.Poses) < expected && drain.ElapsedMilliseconds < 5000)
                    read();
                long received = clients.Sum(c => c.Poses);
                double elapsed = watch.Elapsed.TotalSeconds;
                long framesIn = server.Stat("frames_in") - inBefore, framesOut = server.Stat("frames_out") - outBefore;
                int dropped = clients.Count(c => c.Dropped);
                Console.WriteLine("load: {0} connections, {1} s, in {2} frames/s, out {3} frames/s, lost {4}, threads {5}, rss {6} MB",
                    Connections, seconds, (int)(framesIn / elapsed), (int)(framesOut / elapsed), expected - received, maxThreads, maxRss);
                Assert.Equal(0, dropped, "dropped connections");
                Assert.Equal(expected, received, "relayed poses");
                Assert.True(maxThreads <= MaxThreads, "server threads " + maxThreads);
                Assert.True(maxRss <= MaxRssMb, "server memory " + maxRss + " MB");
                raw.ForEach(r => r.Dispose());
            }
        }

        static void SendAll(Client c, byte[] frame)
        {
            int at = 0;
            while (at < frame.Length && !c.Dropped)
            {
                SocketError error;
                int n = c.Socket.Send(frame, at, frame.Length - at, SocketFlags.None, out error);
                if (error == SocketError.WouldBlock)
                {
                    Thread.Sleep(1);
                    continue;
                }
                if (error != SocketError.Success)
                {
                    c.Dropped = true;
                    return;
                }
                at += n;
            }
        }
    }
}
