using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The play statistics counters and their 255-byte record.
    [PureManaged]
    public static class StatsRecordTests
    {
        static int Int32At(byte[] record, int at)
        {
            return record[at] << 24 | record[at + 1] << 16 | record[at + 2] << 8 | record[at + 3];
        }

        public static void ResetsKeepWhatTheyShould()
        {
            var flags = new FlagArray();
            Assert.Equal(-1, flags.recordId, "a new set's id");
            Assert.Equal(44, flags.counters.Count, "44 counters");
            flags.AddTo(22, 5);
            flags.AddTo(21, 3);
            flags.AddTo(0, 2);
            flags.recordId = 9;
            flags.ResetAll();
            Assert.Equal(5, flags.counters[22], "22 kept");
            Assert.Equal(2, flags.counters[0], "0 kept");
            Assert.Equal(0, flags.counters[21], "21 cleared");
            Assert.Equal(9, flags.recordId, "the id kept");
            flags.Reset();
            Assert.True(flags.recordId == -1 && flags.counters[22] == 0 && flags.counters.Count == 44, "a reset clears everything");
        }

        public static void TheRecordsLayout()
        {
            var flags = new FlagArray();
            flags.recordId = 7;
            flags.AddTo(23, 12999);
            flags.AddTo(42, 300);
            flags.AddTo(43, -5);
            flags.AddTo(26, 5);
            flags.AddTo(1, 11);
            flags.AddTo(8, 88);
            byte[] record = flags.BuildRecord(1001, "abcdefghij", 0x1234, 77);
            Assert.Equal(255, record.Length, "255 bytes");
            Assert.Equal(7, Int32At(record, 0), "the id first");
            Assert.Equal(1001, Int32At(record, 4), "the account");
            Assert.Equal(10, record[8] << 8 | record[9], "the name's count");
            Assert.Equal(0x34, (int)record[20], "the field's low byte");
            Assert.Equal(77, Int32At(record, 21), "the record value");
            Assert.Equal(12, Int32At(record, 25), "counter 23 / 1000");
            Assert.Equal(0, (int)record[41], "a negative counter capped to 0");
            Assert.Equal(127, (int)record[50], "counter 42 of 300 capped");
            // The first group: counter 34, 1, 11, 26.
            Assert.Equal(11, Int32At(record, 60), "counter 1");
            Assert.Equal(5, (int)record[68], "counter 26 of 5");
            Assert.Equal(88, Int32At(record, 60 + 7 * 10), "counter 8 in the eighth group");
            for (int i = 139; i < 255; ++i)
                Assert.Equal(0, (int)record[i], "the 116 bytes after 139 written");
            Assert.True(record[138] == 0 && record[137] == 0, "the last group's tail is counter 33, 0");
        }

        public static void ALongNameIsCutAtAWholeCharacter()
        {
            using (var log = new NetLogCapture())
            {
                // 63 two-byte letters and one more: 128 bytes, cut to 126.
                string name = new string('é', 64);
                Assert.Equal(new string('é', 63), FlagArray.FitName(name), "cut within 126 bytes");
                string odd = "a" + new string('é', 63);
                Assert.Equal("a" + new string('é', 62), FlagArray.FitName(odd), "never half a character");
                byte[] record = new FlagArray().BuildRecord(0, name, 0, 0);
                Assert.Equal(255, record.Length, "the record still fits");
                Assert.Equal(126, record[8] << 8 | record[9], "the name's count");
                Assert.True(log.Has("cut to 126"), "logged");
            }
            Assert.Equal("short", FlagArray.FitName("short"), "a short name stays");
        }
    }
}
