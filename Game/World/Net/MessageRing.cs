using System.Runtime.CompilerServices;
using System.Text;
using System.Threading;

namespace TarneGame
{
    // A fixed ring between one producer thread and one consumer thread, without a lock: the
    // producer alone moves the write index and the consumer alone the read index. The item is
    // stored before the write index is published and read before the read index is, so neither
    // side sees a slot the other has not finished with. It holds at most capacity - 2 items.
    public sealed class MessageRing<T> where T : class
    {
        public const int DefaultCapacity = 10000;

        readonly T[] slots;
        // slots.Length, kept beside the indices: the polls that find the ring empty then touch
        // only this object, not the header of a large array far from it.
        readonly int capacity;
        int read;
        int write = 1;

        public MessageRing(int capacity)
        {
            slots = new T[capacity];
            this.capacity = capacity;
        }

        public int Capacity
        {
            get { return slots.Length; }
        }

        // The slot after index, wrapping to 0: indices stay below the length, so a compare does what
        // a division would, and the polls of every frame ask this.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        int After(int index)
        {
            int next = index + 1;
            return next >= capacity ? 0 : next;
        }

        public bool IsEmpty
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return After(Volatile.Read(ref read)) == Volatile.Read(ref write); }
        }

        public bool IsFull
        {
            get { return After(Volatile.Read(ref write)) == Volatile.Read(ref read); }
        }

        public int Count
        {
            get
            {
                int held = Volatile.Read(ref write) - Volatile.Read(ref read) - 1;
                return held < 0 ? held + slots.Length : held;
            }
        }

        // Producer side.
        public bool Enqueue(T item)
        {
            if (IsFull)
                return false;
            int at = write;
            Volatile.Write(ref slots[at], item);
            Volatile.Write(ref write, After(at));
            return true;
        }

        // Consumer side. The slot keeps its reference until it is overwritten or cleared.
        public T Dequeue()
        {
            if (IsEmpty)
                return null;
            int next = After(read);
            T item = Volatile.Read(ref slots[next]);
            if (item == null)
                return null;
            Volatile.Write(ref read, next);
            return item;
        }

        // Only while neither side runs.
        public void Clear()
        {
            for (int i = 0; i < slots.Length; ++i)
                slots[i] = null;
            Volatile.Write(ref read, 0);
            Volatile.Write(ref write, 1);
        }

        public void Dump(string name)
        {
            var text = new StringBuilder(name).Append(": ").Append(Count).Append(" held of ").Append(Capacity - 2);
            for (int i = (read + 1) % slots.Length; i != Volatile.Read(ref write); i = (i + 1) % slots.Length)
                text.Append("\n  ").Append(slots[i]);
            NetLog.Info(text.ToString());
        }
    }

    // The replies received, waiting for the main thread.
    public sealed class ReceiveQueue
    {
        readonly MessageRing<NetReply> ring;

        public ReceiveQueue() : this(MessageRing<NetReply>.DefaultCapacity) { }

        public ReceiveQueue(int capacity)
        {
            ring = new MessageRing<NetReply>(capacity);
        }

        public bool Enqueue(NetReply reply) { return ring.Enqueue(reply); }
        public NetReply Dequeue() { return ring.Dequeue(); }
        public void Clear() { ring.Clear(); }
        // Polled by every connection each frame.
        public bool IsEmpty
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return ring.IsEmpty; }
        }
        public int Count { get { return ring.Count; } }
        public void Dump() { ring.Dump("receive queue"); }
    }

    // The messages waiting for the transport.
    public sealed class SendQueue
    {
        readonly MessageRing<NetMessage> ring;

        public SendQueue() : this(MessageRing<NetMessage>.DefaultCapacity) { }

        public SendQueue(int capacity)
        {
            ring = new MessageRing<NetMessage>(capacity);
        }

        public bool Enqueue(NetMessage message) { return ring.Enqueue(message); }
        public NetMessage Dequeue() { return ring.Dequeue(); }
        public void Clear() { ring.Clear(); }
        // Polled by every connection each frame.
        public bool IsEmpty
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return ring.IsEmpty; }
        }
        public int Count { get { return ring.Count; } }
        public void Dump() { ring.Dump("send queue"); }
    }
}
