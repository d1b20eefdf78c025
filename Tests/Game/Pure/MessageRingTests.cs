using System.Threading;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The lock-free ring between one producer and one consumer.
    [PureManaged]
    public static class MessageRingTests
    {
        sealed class Item
        {
            public readonly int Number;
            public Item(int number) { Number = number; }
        }

        public static void HoldsTwoFewerThanItsCapacity()
        {
            var ring = new MessageRing<Item>(10000);
            Assert.True(ring.IsEmpty && ring.Dequeue() == null, "empty at first");
            for (int i = 0; i < 9998; ++i)
                Assert.True(ring.Enqueue(new Item(i)), "item " + i + " fits");
            Assert.True(ring.IsFull, "full at 9998");
            Assert.True(!ring.Enqueue(new Item(9998)), "the 9999th fails");
            Assert.Equal(9998, ring.Count, "held");
            for (int i = 0; i < 9998; ++i)
                Assert.Equal(i, ring.Dequeue().Number, "in order");
            Assert.True(ring.IsEmpty && ring.Dequeue() == null, "empty again");
            // Around the end of the array.
            for (int i = 0; i < 15000; ++i)
            {
                Assert.True(ring.Enqueue(new Item(i)), "wrapped enqueue");
                Assert.Equal(i, ring.Dequeue().Number, "wrapped dequeue");
            }
            ring.Enqueue(new Item(1));
            ring.Clear();
            Assert.True(ring.IsEmpty && ring.Count == 0, "cleared");
        }

        public static void TwoThreadsMoveAMillionItemsInOrder()
        {
            const int total = 1000000;
            var ring = new MessageRing<Item>(10000);
            var items = new Item[total];
            for (int i = 0; i < total; ++i)
                items[i] = new Item(i);
            var producer = new Thread(() =>
            {
                for (int i = 0; i < total;)
                {
                    if (ring.Enqueue(items[i]))
                        ++i;
                    else
                        Thread.Yield();
                }
            });
            producer.Start();
            int expected = 0, outOfOrder = 0;
            var watch = System.Diagnostics.Stopwatch.StartNew();
            while (expected < total && watch.Elapsed.TotalSeconds < 30)
            {
                Item item = ring.Dequeue();
                if (item == null)
                {
                    Thread.Yield();
                    continue;
                }
                if (item.Number != expected)
                    ++outOfOrder;
                ++expected;
            }
            producer.Join();
            Assert.Equal(total, expected, "every item arrived");
            Assert.Equal(0, outOfOrder, "in order");
            Assert.True(ring.IsEmpty, "none left");
        }
    }
}
