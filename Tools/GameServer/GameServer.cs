using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Threading;

namespace TarneGameServer
{
    // The loopback game server: five listeners on 127.0.0.1, a fixed set of I/O threads that own
    // the sockets, and one state lock under which every rule runs, so that one session's frames
    // can only reach another through the rules.
    public sealed partial class GameServer
    {
        const int PollerCount = 4;
        const int MaxControlLine = 4096;
        const int MaxWebRequest = 8192;
        // Connections beyond this are closed at once, so that a flood cannot exhaust the server.
        const int MaxSessions = 4096;

        public int MaxPayload = 16384;
        public int IdleSeconds = 120;
        public bool Demo;
        readonly int[] requestedPorts = new int[5];
        readonly Socket[] listeners = new Socket[5];
        readonly Stopwatch clock = Stopwatch.StartNew();
        readonly object state = new object();
        readonly List<ClientSession> sessions = new List<ClientSession>();
        readonly Poller[] pollers = new Poller[PollerCount];
        readonly List<Thread> threads = new List<Thread>();
        volatile bool stopping;
        int nextSerial;

        long framesIn, framesOut, unknown, shortFrames, protocolErrors;
        int robots;

        public int Port(Listener which) { return ((IPEndPoint)listeners[(int)which].LocalEndPoint).Port; }
        public IPEndPoint EndPoint(Listener which) { return (IPEndPoint)listeners[(int)which].LocalEndPoint; }

        public static int Main(string[] args)
        {
            var server = new GameServer();
            string portsFile = null;
            try
            {
                for (int i = 0; i < args.Length; ++i)
                {
                    string arg = args[i];
                    Func<string> value = () =>
                    {
                        if (i + 1 >= args.Length)
                            throw new ArgumentException(arg + " needs a value");
                        return args[++i];
                    };
                    switch (arg)
                    {
                        case "--bind":
                            if (value() != "127.0.0.1")
                            {
                                Console.Error.WriteLine("game server: only 127.0.0.1");
                                return 2;
                            }
                            break;
                        case "--ports-file": portsFile = value(); break;
                        case "--max-payload": server.MaxPayload = Bounded(arg, value(), 0, WireWriter.MaxPayload); break;
                        case "--idle-seconds": server.IdleSeconds = Bounded(arg, value(), 1, 86400); break;
                        case "--login-port": server.requestedPorts[(int)Listener.Login] = Bounded(arg, value(), 0, 65535); break;
                        case "--game-port": server.requestedPorts[(int)Listener.Game] = Bounded(arg, value(), 0, 65535); break;
                        case "--robot-port": server.requestedPorts[(int)Listener.Robot] = Bounded(arg, value(), 0, 65535); break;
                        case "--control-port": server.requestedPorts[(int)Listener.Control] = Bounded(arg, value(), 0, 65535); break;
                        case "--web-port": server.requestedPorts[(int)Listener.Web] = Bounded(arg, value(), 0, 65535); break;
                        case "--demo": server.Demo = true; break;
                        default: throw new ArgumentException("unknown option " + arg);
                    }
                }
            }
            catch (ArgumentException e)
            {
                Console.Error.WriteLine("game server: " + e.Message);
                return 2;
            }
            server.Start();
            server.Log(string.Format("Game server listening: login {0}, game {1}, robot {2}, control {3}, web {4}",
                server.EndPoint(Listener.Login), server.EndPoint(Listener.Game), server.EndPoint(Listener.Robot),
                server.EndPoint(Listener.Control), server.EndPoint(Listener.Web)));
            if (portsFile != null)
                server.WritePortsFile(portsFile);
            server.WaitForQuit();
            return 0;
        }

        static int Bounded(string option, string text, int min, int max)
        {
            int value;
            if (!int.TryParse(text, out value) || value < min || value > max)
                throw new ArgumentException(string.Format("{0} takes {1} to {2}, not \"{3}\"", option, min, max, text));
            return value;
        }

        // The settings' override lines, written whole under a temporary name so that a reader
        // never sees half a file.
        public void WritePortsFile(string path)
        {
            string text = string.Format("TARNE_GAME_NET_LOGIN=127.0.0.1:{0}\nTARNE_GAME_NET_ROBOT=127.0.0.1:{1}\n" +
                "TARNE_GAME_NET_WEB=127.0.0.1:{2}\nTARNE_GAME_NET_CONTROL=127.0.0.1:{3}\n",
                Port(Listener.Login), Port(Listener.Robot), Port(Listener.Web), Port(Listener.Control)) + ServiceSettings();
            string temporary = path + ".tmp";
            File.WriteAllText(temporary, text);
            if (File.Exists(path))
                File.Delete(path);
            File.Move(temporary, path);
        }

        public void Log(string line)
        {
            lock (Console.Out)
            {
                Console.Out.WriteLine(line);
                Console.Out.Flush();
            }
        }

        public void Start()
        {
            for (int i = 0; i < listeners.Length; ++i)
            {
                var socket = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
                socket.Bind(new IPEndPoint(IPAddress.Loopback, requestedPorts[i]));
                socket.Listen(512);
                listeners[i] = socket;
            }
            for (int i = 0; i < pollers.Length; ++i)
                pollers[i] = new Poller(this);
            foreach (Poller poller in pollers)
                StartThread(poller.Run, "poller");
            StartThread(AcceptLoop, "accept");
            StartThread(TimerLoop, "timer");
            if (Demo)
                lock (state)
                    StartDemo();
        }

        void StartThread(ThreadStart body, string name)
        {
            var thread = new Thread(body) { IsBackground = true, Name = "game server " + name };
            threads.Add(thread);
            thread.Start();
        }

        readonly ManualResetEvent quit = new ManualResetEvent(false);

        public void WaitForQuit()
        {
            quit.WaitOne();
            Stop();
        }

        public void Stop()
        {
            stopping = true;
            foreach (Thread thread in threads)
                thread.Join(2000);
            foreach (Socket listener in listeners)
                if (listener != null)
                    listener.Close();
            lock (state)
                foreach (ClientSession session in sessions.ToArray())
                    if (session.Socket != null)
                        session.Socket.Close();
        }

        public int ServerMs { get { return (int)clock.ElapsedMilliseconds + clockOffset; } }

        void AcceptLoop()
        {
            var ready = new List<Socket>();
            int next = 0;
            while (!stopping)
            {
                ready.Clear();
                ready.AddRange(listeners);
                try
                {
                    Socket.Select(ready, null, null, 100000);
                }
                catch (SocketException)
                {
                    continue;
                }
                foreach (Socket listener in ready)
                {
                    Socket socket;
                    try
                    {
                        socket = listener.Accept();
                    }
                    catch (SocketException)
                    {
                        continue;
                    }
                    socket.Blocking = false;
                    socket.NoDelay = true;
                    var kind = (Listener)Array.IndexOf(listeners, listener);
                    ClientSession session;
                    lock (state)
                    {
                        if (sessions.Count >= MaxSessions)
                        {
                            Log("refused a connection on the " + kind.ToString().ToLowerInvariant() + " port: " + MaxSessions + " sessions");
                            socket.Close();
                            continue;
                        }
                        session = new ClientSession(++nextSerial, kind, socket, MaxPayload);
                        sessions.Add(session);
                    }
                    pollers[next++ % pollers.Length].Add(session);
                }
            }
        }

        // Idle sessions, timed rules and the scripted peers, ten times a second.
        void TimerLoop()
        {
            while (!stopping)
            {
                Thread.Sleep(100);
                long idleBefore = DateTime.UtcNow.Ticks - IdleSeconds * TimeSpan.TicksPerSecond;
                lock (state)
                {
                    foreach (ClientSession session in sessions.ToArray())
                        if (session.Socket != null && !session.Closing && Interlocked.Read(ref session.LastHeardTicks) < idleBefore)
                        {
                            Log("closing " + session + ": silent for " + IdleSeconds + " s");
                            Close(session);
                        }
                    try
                    {
                        Tick();
                    }
                    catch (Exception e)
                    {
                        Log("internal error in the timed rules: " + e);
                    }
                }
            }
        }

        // Marks a session closed and takes it out of the rules at once; its poller drops the socket.
        public void Close(ClientSession session)
        {
            if (!sessions.Contains(session))
                return;
            sessions.Remove(session);
            webReplies.Remove(session);
            session.RequestClose();
            Leave(session);
            if (session.Peer != null)
                peers.Remove(session.Peer);
        }

        // Called by a poller, outside the state lock.
        void Received(ClientSession session, byte[] data, int count, List<Frame> frames)
        {
            session.Touch();
            if (session.Kind == Listener.Control || session.Kind == Listener.Web)
            {
                ReceivedText(session, data, count);
                return;
            }
            frames.Clear();
            bool whole = session.Assembler.Feed(data, 0, count, frames);
            lock (state)
            {
                foreach (Frame frame in frames)
                {
                    if (session.Closing)
                        break;
                    try
                    {
                        Handle(session, frame);
                        if (frame.Opcode <= 100)
                            DemoFollow(session);
                        PeerAnswers();
                    }
                    catch (Exception e)
                    {
                        // A fault of ours on one session's frame ends that session, not the server.
                        Log(string.Format("internal error on opcode {0} from {1}: {2}", frame.Opcode, session, e));
                        Close(session);
                    }
                }
                if (!whole)
                {
                    ++protocolErrors;
                    Log(string.Format("protocol error: frame length {0} from {1}", session.Assembler.BadLength, session));
                    Close(session);
                }
            }
        }

        void ReceivedText(ClientSession session, byte[] data, int count)
        {
            var lines = new List<string>();
            for (int i = 0; i < count; ++i)
            {
                char c = (char)data[i];
                if (c == '\n')
                {
                    lines.Add(session.Line.ToString().TrimEnd('\r'));
                    session.Line.Length = 0;
                }
                else
                    session.Line.Append(c);
            }
            int bound = session.Kind == Listener.Web ? MaxWebRequest : MaxControlLine;
            lock (state)
            {
                if (session.Line.Length > bound)
                {
                    Log("closing " + session + ": line over " + bound + " bytes");
                    Close(session);
                    return;
                }
                foreach (string line in lines)
                {
                    if (session.Closing)
                        break;
                    if (session.Kind == Listener.Web)
                        WebLine(session, line);
                    else
                    {
                        session.Write(System.Text.Encoding.UTF8.GetBytes(Control(line) + "\n"));
                        PeerAnswers();
                    }
                }
            }
        }

        void Gone(ClientSession session)
        {
            lock (state)
                Close(session);
        }

        // Owns a share of the sockets: reads them, feeds their frames to the rules, writes what
        // could not be written at once, and drops the sockets of closed sessions.
        sealed class Poller
        {
            readonly GameServer server;
            readonly List<ClientSession> owned = new List<ClientSession>();
            readonly List<ClientSession> added = new List<ClientSession>();
            readonly byte[] buffer = new byte[8192];

            public Poller(GameServer server) { this.server = server; }

            public void Add(ClientSession session)
            {
                lock (added)
                    added.Add(session);
            }

            public void Run()
            {
                var read = new List<Socket>();
                var write = new List<Socket>();
                var frames = new List<Frame>();
                var bySocket = new Dictionary<Socket, ClientSession>();
                while (!server.stopping)
                {
                    lock (added)
                    {
                        owned.AddRange(added);
                        added.Clear();
                    }
                    read.Clear();
                    write.Clear();
                    bySocket.Clear();
                    for (int i = owned.Count - 1; i >= 0; --i)
                    {
                        ClientSession session = owned[i];
                        bool flushing = session.CloseAfterFlush && session.HasPendingOutput;
                        if (session.Closing && !flushing)
                        {
                            owned.RemoveAt(i);
                            try { session.Socket.Shutdown(SocketShutdown.Both); } catch (SocketException) { }
                            session.Socket.Close();
                            continue;
                        }
                        bySocket[session.Socket] = session;
                        if (!session.Closing)
                            read.Add(session.Socket);
                        if (session.HasPendingOutput)
                            write.Add(session.Socket);
                    }
                    if (read.Count == 0 && write.Count == 0)
                    {
                        Thread.Sleep(20);
                        continue;
                    }
                    try
                    {
                        Socket.Select(read.Count > 0 ? read : null, write.Count > 0 ? write : null, null, 50000);
                    }
                    catch (SocketException)
                    {
                        continue;
                    }
                    catch (ObjectDisposedException)
                    {
                        continue;
                    }
                    foreach (Socket socket in write)
                        bySocket[socket].Flush();
                    foreach (Socket socket in read)
                    {
                        ClientSession session = bySocket[socket];
                        SocketError error;
                        int count = 0;
                        try
                        {
                            count = socket.Receive(buffer, 0, buffer.Length, SocketFlags.None, out error);
                        }
                        catch (ObjectDisposedException)
                        {
                            error = SocketError.Shutdown;
                        }
                        if (error == SocketError.WouldBlock)
                            continue;
                        if (error != SocketError.Success || count == 0)
                        {
                            if (error != SocketError.Success)
                                server.Log("closing " + session + ": " + error);
                            server.Gone(session);
                            continue;
                        }
                        server.Received(session, buffer, count, frames);
                    }
                }
            }
        }
    }
}
