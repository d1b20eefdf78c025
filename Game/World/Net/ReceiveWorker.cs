using System;
using System.IO;
using System.Threading;

namespace TarneGame
{
    // The stream transport's reading thread: header, payload, reply, queue, until the stream
    // ends, fails or the transport stops it.
    public sealed class ReceiveWorker
    {
        Stream reader;
        Thread thread;
        readonly NetworkLink owner;
        readonly StreamTransport transport;
        public volatile bool running;
        public volatile bool stopped;
        DateTime windowStart;
        int frameCount;
        int byteCount;
        readonly byte[] header = new byte[NetMessage.HeaderSize];

        public ReceiveWorker(NetworkLink owner, StreamTransport transport)
        {
            this.owner = owner;
            this.transport = transport;
        }

        public Thread Thread { get { return thread; } }

        public void Start(Stream reader)
        {
            this.reader = reader;
            running = true;
            stopped = false;
            windowStart = DateTime.UtcNow;
            thread = new Thread(Run) { IsBackground = true, Name = "net receive" };
            thread.Start();
        }

        // The transport closes the stream first, which ends a blocked read.
        public void Stop()
        {
            running = false;
        }

        void Run()
        {
            try
            {
                while (running)
                {
                    if (reader == null)
                    {
                        Thread.Sleep(16);
                        continue;
                    }
                    if (!ReadFully(header, header.Length))
                        break;
                    // Each half of the header read least significant byte first, then swapped
                    // into the network's order.
                    short opcode = ByteBuffer.SwapInt16((short)(header[0] | header[1] << 8));
                    short length = ByteBuffer.SwapInt16((short)(header[2] | header[3] << 8));
                    // A length outside what a payload may be leaves no way to find the next frame.
                    if (length < 0 || length > owner.maxPayload)
                    {
                        string text = "protocol error: frame length " + length;
                        NetLog.Error("net: " + text + " (opcode " + opcode + ")");
                        owner.Fail(text);
                        transport.CloseSocket();
                        break;
                    }
                    byte[] payload = null;
                    if (length > 0)
                    {
                        payload = new byte[length];
                        if (!ReadFully(payload, length))
                            break;
                    }
                    owner.Deliver(opcode, payload);
                    Count(length);
                }
            }
            catch (Exception e)
            {
                if (running)
                {
                    NetLog.Error("net: " + e.Message + "; the receive thread ends\n" + e.StackTrace);
                    owner.Fail(e.Message);
                }
            }
            finally
            {
                owner.WorkerEnded = true;
                stopped = true;
            }
        }

        // False when the stream ends (a read gives 0) before count bytes have come. The server's
        // close is told once; a stop of our own says nothing.
        bool ReadFully(byte[] into, int count)
        {
            int at = 0;
            while (at < count)
            {
                if (at > 0)
                    NetLog.Info("net: a frame continues in a further read");
                int read = reader.Read(into, at, count - at);
                if (read <= 0)
                {
                    if (running)
                    {
                        NetLog.Warning("net: connection closed by the server");
                        owner.AppendError("connection closed by the server");
                    }
                    return false;
                }
                at += read;
            }
            return true;
        }

        void Count(int length)
        {
            ++frameCount;
            byteCount += length + 2;
            double seconds = (DateTime.UtcNow - windowStart).TotalSeconds;
            if (seconds > 1)
            {
                owner.PublishReceiveRates((float)(frameCount / seconds), (float)(byteCount / seconds));
                frameCount = 0;
                byteCount = 0;
                windowStart = DateTime.UtcNow;
            }
        }
    }
}
