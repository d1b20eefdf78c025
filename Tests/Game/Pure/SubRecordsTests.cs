using System;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The player data's three statistic records on the wire and as copies.
    [PureManaged]
    public static class SubRecordsTests
    {
        static int WireLength(IPlayerSubRecord record)
        {
            var buffer = new ByteBuffer(64);
            record.WriteTo(buffer);
            return buffer.position;
        }

        public static void EachKindHasItsWireLength()
        {
            var factory = RecordKindFactory.Instance;
            var cases = new[] {
                new { Code = 0, Type = typeof(BestTotalRecord), Bytes = 8 },
                new { Code = 1, Type = typeof(CounterRecord), Bytes = 10 },
                new { Code = 2, Type = typeof(TallyRecord), Bytes = 20 },
            };
            foreach (var c in cases)
            {
                IPlayerSubRecord record = factory.Create(c.Code);
                Assert.Equal(c.Type, record.GetType(), "code " + c.Code);
                Assert.Equal(c.Bytes, WireLength(record), c.Type.Name + " on the wire");
            }
            Assert.True(factory.Create(3) == null && factory.Create(-1) == null, "codes 3 and -1 make nothing");
        }

        public static void CountersWrapAndTravel()
        {
            var counters = new CounterRecord { counter1 = 32767, counter4 = 4, counter5 = -5 };
            counters.IncrementCounter1();
            counters.IncrementCounter2();
            counters.IncrementCounter3();
            counters.IncrementCounter3();
            Assert.Equal((short)-32768, counters.counter1, "32767 + 1");
            var buffer = new ByteBuffer(16);
            counters.WriteTo(buffer);
            buffer.position = 0;
            var read = new CounterRecord();
            read.ReadFrom(buffer);
            Assert.Equal("-32768 1 2 4 -5", read.counter1 + " " + read.counter2 + " " + read.counter3 + " " + read.counter4 + " " + read.counter5,
                "all five restored");
            read.Reset();
            Assert.Equal("0 0 0 0 0", read.counter1 + " " + read.counter2 + " " + read.counter3 + " " + read.counter4 + " " + read.counter5, "reset");

            var tally = new TallyRecord { best = 1, sum = -2, countA = 3, countB = 4, sum2 = int.MaxValue };
            var copy = new TallyRecord();
            copy.CopyFrom(tally);
            Assert.Equal("1 -2 3 4 " + int.MaxValue, copy.best + " " + copy.sum + " " + copy.countA + " " + copy.countB + " " + copy.sum2, "a copy");
            var best = new BestTotalRecord { best = 7, total = 9 };
            var bestRead = new BestTotalRecord();
            var bytes = new ByteBuffer(8);
            best.WriteTo(bytes);
            bytes.position = 0;
            bestRead.ReadFrom(bytes);
            Assert.Equal("7 9", bestRead.best + " " + bestRead.total, "best and total restored");
        }

        public static void CopyingAcrossClassesIsRefused()
        {
            var counters = new CounterRecord { counter1 = 3 };
            Assert.Throws<ArgumentException>(() => counters.CopyFrom(new TallyRecord()), "a CounterRecord copies only a CounterRecord, not TallyRecord",
                "counter from tally");
            Assert.Equal((short)3, counters.counter1, "nothing changed");
            Assert.Throws<ArgumentException>(() => new BestTotalRecord().CopyFrom(null), "from null");
            Assert.Throws<ArgumentException>(() => new TallyRecord().CopyFrom(new BestTotalRecord()), "tally from best");
        }
    }
}
