using System;
using System.Diagnostics;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Threading;

namespace TarneGame
{
    // The normal transport: a blocking TCP socket, a connect thread, then one thread reading
    // frames and one writing batches of queued messages.
    public sealed class StreamTransport
    {
        Socket socket;
        IPEndPoint endpoint;
        Stream stream;
        readonly NetworkLink owner;
        ReceiveWorker receiver;
        SendWorker sender;
        volatile bool connected;
        public int stopWaitSeconds = 15;

        Thread connectThread;
        // Serialises the connect thread's start of the workers against Shutdown.
        readonly object gate = new object();
        bool shutDown;

        public StreamTransport(NetworkLink owner)
        {
            this.owner = owner;
        }

        public bool Connected { get { return connected; } }
        public ReceiveWorker Receiver { get { return receiver; } }
        public SendWorker Sender { get { return sender; } }
        public Thread ConnectThread { get { return connectThread; } }

        public bool IsConnected
        {
            get
            {
                Socket current = socket;
                return current != null && current.Connected;
            }
        }

        // Parses the host as a numeric address (a name throws here, to the caller) and starts
        // the connect thread.
        public void Open(string host, int port)
        {
            owner.WorkerEnded = false;
            NetLog.Info("net: connecting to " + host + ":" + port);
            IPAddress address = IPAddress.Parse(host);
            var created = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
            endpoint = new IPEndPoint(address, port);
            created.NoDelay = true;
            lock (gate)
            {
                shutDown = false;
                socket = created;
            }
            connectThread = new Thread(Connect) { IsBackground = true, Name = "net connect" };
            connectThread.Start();
        }

        void Connect()
        {
            Socket connecting = socket;
            try
            {
                connecting.Connect(endpoint);
                lock (gate)
                {
                    // A shutdown during the connect closed the socket; nothing starts then.
                    if (shutDown)
                        return;
                    stream = new NetworkStream(connecting, false);
                    receiver = new ReceiveWorker(owner, this);
                    sender = new SendWorker(owner);
                    receiver.Start(stream);
                    sender.Start(stream);
                    connected = true;
                }
                NetLog.Info("net: connected to " + endpoint);
            }
            catch (Exception e)
            {
                lock (gate)
                    if (shutDown)
                        return;
                owner.SetError(e.Message);
                NetLog.Warning("net: connect to " + endpoint + " failed: " + e.Message);
            }
        }

        // Closes the socket so that blocked reads and writes return, then waits for both workers
        // (at most stopWaitSeconds). During the connect it closes the socket, and the connect
        // thread starts no workers.
        public void Shutdown()
        {
            ReceiveWorker stoppingReceiver;
            SendWorker stoppingSender;
            lock (gate)
            {
                shutDown = true;
                stoppingReceiver = receiver;
                stoppingSender = sender;
            }
            try
            {
                if (stoppingReceiver != null)
                    stoppingReceiver.Stop();
                if (stoppingSender != null)
                    stoppingSender.running = false;
                if (stream != null)
                    stream.Close();
                CloseSocket();
                // A worker's thread ends right after it reports stopped: joining it waits for both.
                var waited = Stopwatch.StartNew();
                if (!Joined(stoppingReceiver != null ? stoppingReceiver.Thread : null, waited)
                    || !Joined(stoppingSender != null ? stoppingSender.Thread : null, waited))
                    NetLog.Warning("net: the transport's threads did not stop within " + stopWaitSeconds + " s");
                Thread connecting = connectThread;
                if (connecting != null && connecting != Thread.CurrentThread)
                    connecting.Join(TimeSpan.FromSeconds(stopWaitSeconds));
            }
            catch (Exception e)
            {
                owner.SetError(e.Message);
            }
            finally
            {
                lock (gate)
                {
                    receiver = null;
                    sender = null;
                    stream = null;
                    connected = false;
                }
            }
        }

        // False when the thread still runs once stopWaitSeconds have passed since the wait began.
        bool Joined(Thread worker, Stopwatch waited)
        {
            if (worker == null || worker == Thread.CurrentThread)
                return true;
            double left = stopWaitSeconds - waited.Elapsed.TotalSeconds;
            return worker.Join(TimeSpan.FromSeconds(Math.Max(0.0, left)));
        }

        // The receive thread calls it on a protocol error.
        internal void CloseSocket()
        {
            NetworkLink.Close(socket);
        }
    }
}
