using System;
using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The versus ranking entry's wire layout and the ranking holder.
    [PureManaged]
    public static class VersusEntryRecordTests
    {
        static ByteBuffer Buffer(params byte[] bytes)
        {
            return new ByteBuffer(bytes);
        }

        static readonly byte[] Ann =
        {
            0, 0, 0, 7, 0, 3, 0x41, 0x6E, 0x6E, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 5, 0xDC, 0, 0, 0, 0,
        };

        public static void ReadsTheWireOrder()
        {
            var buffer = Buffer(Ann);
            var entry = new VersusEntry();
            entry.Read(buffer);
            Assert.Equal(7, entry.PlayerId, "id");
            Assert.Equal("Ann", entry.Name, "name");
            Assert.Equal((byte)2, entry.ClassId, "class");
            Assert.True(entry.StatA == 1 && entry.StatB == 2 && entry.StatC == 3, "stats");
            Assert.Equal(1500, entry.Score, "score");
            Assert.Equal(0, entry.PendingReward, "reward");
            Assert.Equal(30, buffer.position, "exactly 30 bytes");
        }

        public static void EmptyNamesAndResets()
        {
            var entry = new VersusEntry();
            Assert.Equal("", entry.Name, "a new entry's name is empty");
            entry.Read(Buffer(0, 0, 0, 1, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9));
            Assert.True(entry.Name == null, "a count of 0 reads as no name");
            Assert.Equal((byte)200, entry.ClassId, "class 200 is unsigned");
            Assert.Equal(9, entry.PendingReward, "the reward");
            entry.PendingReward = 0;
            Assert.Equal(0, entry.PendingReward, "paid out");
            INetRecord record = entry;
            record.Reset();
            Assert.True(entry.Name == "" && entry.PlayerId == 0 && entry.ClassId == 0 && entry.Score == 0, "reset");
            Assert.Throws<ArgumentOutOfRangeException>(() => new VersusEntry().Read(Buffer(0, 0, 0, 7, 0, 3, 0x41)), "a short entry");
        }

        public static void TheRankingHolderTakesAList()
        {
            var first = new VersusEntry();
            first.Read(Buffer(Ann));
            VersusRanking.Replace(12, new List<VersusEntry> { first });
            Assert.True(VersusRanking.TotalPlayers == 12 && VersusRanking.Entries.Count == 1, "a list of one");
            VersusRanking.Replace(13, new List<VersusEntry>());
            Assert.True(VersusRanking.TotalPlayers == 13 && VersusRanking.Entries.Count == 0, "a list of none still sets the total");
        }
    }
}
