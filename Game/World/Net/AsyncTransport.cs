using System;
using System.Net;
using System.Net.Sockets;

namespace TarneGame
{
    // The receive state of the asynchronous transport: the bytes held and how many.
    public sealed class AsyncReceiveState
    {
        public Socket socket;
        public byte[] buffer;
        public int filled;
    }

    // The transport of the second client driver: a non-blocking socket driven by completion
    // callbacks. Received bytes are parsed into frames under this object's monitor; the main
    // thread sends through NetworkLink.PumpAsyncSend.
    public sealed class AsyncTransport
    {
        // The sockets' keep-alive-values request.
        const int KeepAliveValues = unchecked((int)0x98000004);
        const int InitialBuffer = 1024;

        Socket socket;
        IPEndPoint endpoint;
        readonly NetworkLink owner;
        AsyncReceiveState receiveState;
        volatile bool connected;
        // 1 once the receive has ended; set once, by whichever side ends it.
        int ended;

        public AsyncTransport(NetworkLink owner)
        {
            this.owner = owner;
        }

        public bool IsConnected { get { return connected; } }
        public AsyncReceiveState ReceiveState { get { return receiveState; } }

        public void Open(string host, int port)
        {
            owner.WorkerEnded = false;
            NetLog.Info("net: connecting (asynchronous) to " + host + ":" + port);
            var created = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
            ApplyKeepAlive(created);
            endpoint = new IPEndPoint(IPAddress.Parse(host), port);
            created.NoDelay = true;
            created.Blocking = false;
            socket = created;
            ended = 0;
            created.BeginConnect(endpoint, OnConnected, created);
        }

        // On, idle time and interval as the keep-alive-values request takes them; where the
        // platform has no such request, the plain keep-alive option.
        static void ApplyKeepAlive(Socket target)
        {
            int[] values = NetSettings.KeepAlive;
            var block = new byte[12];
            for (int i = 0; i < 3; ++i)
                BitConverter.GetBytes((uint)values[i]).CopyTo(block, 4 * i);
            try
            {
                target.IOControl(KeepAliveValues, block, null);
            }
            catch (Exception)
            {
                target.SetSocketOption(SocketOptionLevel.Socket, SocketOptionName.KeepAlive, values[0] != 0);
            }
        }

        void OnConnected(IAsyncResult result)
        {
            var connecting = (Socket)result.AsyncState;
            try
            {
                connecting.EndConnect(result);
                connected = true;
                receiveState = new AsyncReceiveState { socket = connecting, buffer = new byte[InitialBuffer] };
                connecting.BeginReceive(receiveState.buffer, 0, receiveState.buffer.Length, SocketFlags.None, OnReceived, receiveState);
            }
            catch (Exception e)
            {
                Failed(e);
            }
        }

        void OnReceived(IAsyncResult result)
        {
            var state = (AsyncReceiveState)result.AsyncState;
            try
            {
                int count = state.socket.EndReceive(result);
                if (count == 0)
                {
                    End("connection closed by the server");
                    return;
                }
                lock (this)
                {
                    state.filled += count;
                    if (!TakeFrames(state))
                        return;
                    state.socket.BeginReceive(state.buffer, state.filled, state.buffer.Length - state.filled, SocketFlags.None,
                        OnReceived, state);
                }
            }
            catch (Exception e)
            {
                Failed(e);
            }
        }

        // Every whole frame at the front of the buffer delivered; the rest moved to its start and
        // the buffer grown when the next frame needs more. False after a protocol error.
        bool TakeFrames(AsyncReceiveState state)
        {
            var frames = new FrameReader();
            frames.Append(state.buffer, 0, state.filled);
            RawFrame frame;
            while (frames.TryParseFrame(out frame))
            {
                if (frame.length < 0 || frame.length > owner.maxPayload)
                    return ProtocolError(frame.length);
                owner.Deliver(frame.opcode, frame.payload);
            }
            int pending = frames.PendingLength;
            if (pending > owner.maxPayload)
                return ProtocolError(pending);
            int kept = frames.Count;
            Buffer.BlockCopy(state.buffer, state.filled - kept, state.buffer, 0, kept);
            Array.Clear(state.buffer, kept, state.buffer.Length - kept);
            state.filled = kept;
            int needed = NetMessage.HeaderSize + Math.Max(0, pending);
            if (needed > state.buffer.Length)
            {
                var larger = new byte[needed];
                Buffer.BlockCopy(state.buffer, 0, larger, 0, kept);
                state.buffer = larger;
            }
            return true;
        }

        bool ProtocolError(int length)
        {
            string text = "protocol error: frame length " + length;
            NetLog.Error("net: " + text);
            owner.Fail(text);
            End(null);
            return false;
        }

        // The peer's close or a failure ends the receive once: the flags, then the connection's
        // close of this transport.
        void End(string why)
        {
            if (System.Threading.Interlocked.Exchange(ref ended, 1) != 0)
                return;
            if (why != null)
            {
                NetLog.Warning("net: " + why);
                owner.AppendError(why);
            }
            connected = false;
            owner.CloseStream();
            owner.WorkerEnded = true;
        }

        void Failed(Exception e)
        {
            if (System.Threading.Volatile.Read(ref ended) != 0)
                return;
            NetLog.Error("net: " + e.Message + "; the asynchronous transport closes\n" + e.StackTrace);
            owner.Fail(e.Message);
            End(null);
        }

        // All the queued frames in one send; the completion only ends it.
        internal void SendQueued(SendQueue queue)
        {
            Socket target = socket;
            try
            {
                byte[] batch = null;
                int total = 0;
                for (NetMessage message = queue.Dequeue(); message != null; message = queue.Dequeue())
                {
                    byte[] frame = message.frame ?? message.ToBytes();
                    if (batch == null)
                        batch = new byte[Math.Max(512, frame.Length)];
                    while (total + frame.Length > batch.Length)
                        Array.Resize(ref batch, batch.Length * 2);
                    Buffer.BlockCopy(frame, 0, batch, total, frame.Length);
                    total += frame.Length;
                }
                if (total > 0 && target != null)
                    target.BeginSend(batch, 0, total, SocketFlags.None, OnSent, target);
            }
            catch (Exception e)
            {
                Failed(e);
            }
        }

        void OnSent(IAsyncResult result)
        {
            try
            {
                ((Socket)result.AsyncState).EndSend(result);
            }
            catch (Exception e)
            {
                Failed(e);
            }
        }

        public void Close()
        {
            System.Threading.Interlocked.Exchange(ref ended, 1);
            connected = false;
            Socket closing = socket;
            socket = null;
            NetworkLink.Close(closing);
        }
    }
}
