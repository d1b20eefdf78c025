using System;
using System.IO;
using System.Threading;

namespace TarneGame
{
    // The stream transport's writing thread: every 20 ms, all queued frames in one write.
    public sealed class SendWorker
    {
        Stream writer;
        Thread thread;
        readonly NetworkLink owner;
        // Starts at 512 bytes and only grows, doubling.
        public byte[] batch = new byte[512];
        public volatile bool running;
        public volatile bool stopped;
        int writes;

        public SendWorker(NetworkLink owner)
        {
            this.owner = owner;
        }

        public Thread Thread { get { return thread; } }
        // Writes made, one per batch.
        public int Writes { get { return Volatile.Read(ref writes); } }

        public void Start(Stream writer)
        {
            this.writer = writer;
            running = true;
            stopped = false;
            thread = new Thread(Run) { IsBackground = true, Name = "net send" };
            thread.Start();
        }

        void Run()
        {
            try
            {
                while (running)
                {
                    if (writer != null)
                        WriteBatch();
                    else
                        NetLog.Warning("net: the send thread has no writer");
                    Thread.Sleep(20);
                }
            }
            catch (Exception e)
            {
                if (running)
                {
                    NetLog.Error("net: " + e.Message + "; the send thread ends\n" + e.StackTrace);
                    owner.Fail(e.Message);
                }
            }
            finally
            {
                owner.WorkerEnded = true;
                stopped = true;
            }
        }

        void WriteBatch()
        {
            int total = 0;
            SendQueue queue = owner.SendQueue;
            while (!queue.IsEmpty)
            {
                NetMessage message = queue.Dequeue();
                if (message == null)
                    break;
                byte[] frame = message.frame ?? message.ToBytes();
                while (total + frame.Length > batch.Length)
                    Grow();
                Buffer.BlockCopy(frame, 0, batch, total, frame.Length);
                total += frame.Length;
            }
            if (total == 0)
                return;
            writer.Write(batch, 0, total);
            writer.Flush();
            Interlocked.Increment(ref writes);
        }

        void Grow()
        {
            var larger = new byte[batch.Length * 2];
            Buffer.BlockCopy(batch, 0, larger, 0, batch.Length);
            batch = larger;
        }
    }
}
