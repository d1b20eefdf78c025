using System;
using System.Net.Sockets;
using System.Threading;
using TarneEngine;

namespace TarneGame
{
    // The transport side of the game's server connection: the endpoint, the two queues between
    // the main thread and a transport, the frames' checks and the fault counters, and the drain
    // of received replies. NetworkConnection adds the game's rules on top.
    public class NetworkLink
    {
        public string errorText = "";
        public string host;
        public StreamTransport streamTransport;
        public AsyncTransport asyncTransport;
        public readonly object @lock = new object();
        public ReceiveQueue receiveQueue = new ReceiveQueue();
        public SendQueue sendQueue = new SendQueue();
        public int port;
        // One-byte flags that one thread writes and others read.
        volatile bool workerEnded;
        volatile bool workerFailed;
        // The largest payload accepted either way.
        public int maxPayload;

        // Fault counters, bumped by whichever thread meets the fault.
        int unknownFrames, badFrames, droppedSends, droppedReplies, refusedSends;
        readonly LogThrottle sendsDroppedLine = new LogThrottle();
        readonly LogThrottle repliesDroppedLine = new LogThrottle();
        readonly object errorLock = new object();

        // Called with each reply that a dispatch hands on, before it is handled (the debug
        // build's trace); null when shipped.
        public static Action<NetReply> DispatchTrace;

        public NetworkLink(string host, int port, bool asynchronous, int maxPayload)
        {
            this.host = host;
            this.port = port;
            this.maxPayload = maxPayload;
            if (asynchronous)
                asyncTransport = new AsyncTransport(this);
            else
                streamTransport = new StreamTransport(this);
        }

        public string ErrorText { get { lock (errorLock) return errorText; } }
        public ReceiveQueue ReceiveQueue { get { return receiveQueue; } }
        public SendQueue SendQueue { get { return sendQueue; } }
        public bool WorkerEnded { get { return workerEnded; } set { workerEnded = value; } }
        public bool WorkerFailed { get { return workerFailed; } set { workerFailed = value; } }
        public int UnknownFrames { get { return Volatile.Read(ref unknownFrames); } }
        public int BadFrames { get { return Volatile.Read(ref badFrames); } }
        public int DroppedSends { get { return Volatile.Read(ref droppedSends); } }
        public int DroppedReplies { get { return Volatile.Read(ref droppedReplies); } }
        public int RefusedSends { get { return Volatile.Read(ref refusedSends); } }

        // Fresh queues, then the stream transport's open; the connection completes on its thread.
        // A host that is not a numeric address throws to the caller.
        public void Connect(string host, int port)
        {
            this.host = host;
            this.port = port;
            // A transport still open is shut down first, so that no thread or socket is left and
            // the new queues have one producer and one consumer.
            if (streamTransport == null)
                streamTransport = new StreamTransport(this);
            else
                streamTransport.Shutdown();
            receiveQueue = new ReceiveQueue();
            sendQueue = new SendQueue();
            streamTransport.Open(host, port);
        }

        // The same with the asynchronous transport; the flag is not used.
        public void ConnectAsync(bool flag, string host, int port)
        {
            this.host = host;
            this.port = port;
            if (asyncTransport == null)
                asyncTransport = new AsyncTransport(this);
            else
                asyncTransport.Close();
            receiveQueue = new ReceiveQueue();
            sendQueue = new SendQueue();
            asyncTransport.Open(host, port);
        }

        public virtual bool IsOpen
        {
            get { return streamTransport != null && streamTransport.IsConnected; }
        }

        // Either transport connected: the robots' links are asynchronous.
        public bool HasOpenStream
        {
            get
            {
                AsyncTransport transport = asyncTransport;
                return IsOpen || (transport != null && transport.IsConnected);
            }
        }

        // Queues the message for the transport. A message whose frame cannot be built (a text8
        // over 255 bytes) or whose payload passes maxPayload is refused; a full queue drops it.
        // Either is counted and logged, never sent with a wrapped size.
        public virtual void Send(NetMessage message)
        {
            if (!Prepare(message))
                return;
            if (!sendQueue.Enqueue(message))
            {
                Interlocked.Increment(ref droppedSends);
                sendsDroppedLine.Warn("net: send queue full; message " + message.opcode + " dropped (" + DroppedSends + " in all)");
            }
            CountSent(message);
        }

        // Builds and checks the frame on the main thread; the send thread writes it as it is.
        protected bool Prepare(NetMessage message)
        {
            byte[] frame;
            try
            {
                frame = message.ToBytes();
            }
            catch (ArgumentException e)
            {
                Refuse(message, e.Message);
                return false;
            }
            int payload = frame.Length - NetMessage.HeaderSize;
            if (payload > maxPayload)
            {
                Refuse(message, "a payload of " + payload + " bytes is over the " + maxPayload + " of net.maxPayload");
                return false;
            }
            message.frame = frame;
            return true;
        }

        void Refuse(NetMessage message, string why)
        {
            Interlocked.Increment(ref refusedSends);
            NetLog.Error("net: message " + message.opcode + " refused: " + why);
        }

        // The send statistics; the game's connection publishes them.
        protected virtual void CountSent(NetMessage message)
        {
        }

        // The receive thread's rates over its last window, frames and bytes per second.
        protected internal virtual void PublishReceiveRates(float frames, float bytes)
        {
        }

        // Under the lock: the stream transport shut down (waiting for its threads) and dropped,
        // both queues cleared. A link whose connect failed is told as a lost one: what was queued
        // for it never left.
        public void Disconnect()
        {
            Disconnect(false);
        }

        // The same when the main thread found a transport thread ended (workerEnded or
        // workerFailed): the end is told once, with the error text and what the link still held or
        // had dropped. Later calls find no transport and say nothing.
        public void DisconnectLost()
        {
            Disconnect(true);
        }

        void Disconnect(bool lost)
        {
            lock (@lock)
            {
                StreamTransport transport = streamTransport;
                SendWorker sender = transport != null ? transport.Sender : null;
                // Read before the shutdown, which clears it: the connect thread left its error and
                // started no worker.
                bool refused = transport != null && !transport.Connected && ErrorText.Length > 0;
                if (transport != null)
                    transport.Shutdown();
                streamTransport = null;
                // Both threads have stopped: the queues hold what neither side took.
                if ((lost || refused) && transport != null)
                    TellLoss(sender, refused);
                receiveQueue.Clear();
                sendQueue.Clear();
            }
        }

        void TellLoss(SendWorker sender, bool refused)
        {
            string error = ErrorText;
            NetLog.Warning("net: the connection to " + host + ":" + port + (refused ? " never opened" : WorkerFailed ? " failed" : " ended")
                           + (error.Length > 0 ? " (" + error + ")" : "") + "; writes " + (sender != null ? sender.Writes : 0)
                           + ", messages unsent " + SendQueue.Count + ", replies unhandled " + ReceiveQueue.Count
                           + ", dropped sends " + DroppedSends + " and replies " + DroppedReplies);
            // What never left is what the server will not have heard.
            if (!SendQueue.IsEmpty)
                SendQueue.Dump();
        }

        // Under the lock: the asynchronous transport closed and dropped, both queues cleared.
        public void CloseStream()
        {
            lock (@lock)
            {
                if (asyncTransport != null)
                    asyncTransport.Close();
                asyncTransport = null;
                receiveQueue.Clear();
                sendQueue.Clear();
            }
        }

        // Asynchronous mode: every queued frame in one send.
        public void PumpAsyncSend()
        {
            AsyncTransport transport = asyncTransport;
            if (transport == null || !transport.IsConnected || sendQueue.IsEmpty)
                return;
            transport.SendQueued(sendQueue);
        }

        // Drains the receive queue on the main thread. In the quiet level an in-game reply stops
        // the drain and is lost.
        public void DispatchIncoming()
        {
            while (!receiveQueue.IsEmpty)
            {
                NetReply reply = receiveQueue.Dequeue();
                if (reply == null)
                    return;
                if (reply.opcode > 100 && LoadedLevelName == NetSettings.QuietLevel)
                    return;
                Trace(reply);
                reply.Handle();
            }
        }

        // The same for the second client driver: its quiet level stops at 100 too.
        public void DispatchIncomingFor(NetDriver driver)
        {
            while (!receiveQueue.IsEmpty)
            {
                NetReply reply = receiveQueue.Dequeue();
                if (reply == null)
                    return;
                if (reply.opcode > 99 && LoadedLevelName == NetSettings.QuietLevelFor)
                    return;
                Trace(reply);
                reply.HandleFor(driver);
            }
        }

        // The level whose name the quiet levels are compared with.
        protected virtual string LoadedLevelName
        {
            get { return Application.loadedLevelName; }
        }

        static void Trace(NetReply reply)
        {
            Action<NetReply> trace = DispatchTrace;
            if (trace != null)
                trace(reply);
        }

        // A received frame, from either transport's thread: a reply queued, or the frame counted
        // as unknown, unreadable or dropped. The connection goes on in every case.
        internal void Deliver(short opcode, byte[] payload)
        {
            int length = payload == null ? 0 : payload.Length;
            NetReply reply = NetReply.Create(opcode);
            if (reply == null)
            {
                Interlocked.Increment(ref unknownFrames);
                NetLog.Warning("net: unknown opcode " + opcode + ", " + length + " bytes skipped");
                return;
            }
            reply.opcode = opcode;
            try
            {
                reply.Deserialize(payload);
            }
            catch (Exception e)
            {
                Interlocked.Increment(ref badFrames);
                NetLog.Warning("net: reply " + opcode + " of " + length + " bytes unreadable, dropped: " + e.Message);
                return;
            }
            if (!receiveQueue.Enqueue(reply))
            {
                Interlocked.Increment(ref droppedReplies);
                repliesDroppedLine.Warn("net: receive queue full; reply " + opcode + " dropped (" + DroppedReplies + " in all)");
            }
        }

        // A transport thread's failure: its message appended to the error text.
        internal void Fail(string message)
        {
            lock (errorLock)
                errorText += message;
            workerFailed = true;
        }

        // Both directions shut down, then closed; a socket already gone is left as it is.
        internal static void Close(Socket socket)
        {
            if (socket == null)
                return;
            try
            {
                if (socket.Connected)
                    socket.Shutdown(SocketShutdown.Both);
            }
            catch (SocketException)
            {
            }
            catch (ObjectDisposedException)
            {
            }
            socket.Close();
        }

        internal void SetError(string message)
        {
            lock (errorLock)
                errorText = message;
        }

        internal void AppendError(string message)
        {
            lock (errorLock)
                errorText += message;
        }
    }
}
