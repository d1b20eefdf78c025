using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The tiers of table 50 for one character, kept in its record's markers.
    public static class TierListTests
    {
        public static void BuyingAndSelecting()
        {
            SaveFixture.LoadTables(SoundTable.kTable);
            SoundTable table = SoundTable.Instance;
            table.Load();
            table.Load();
            Assert.Equal(4, table.entries.Count, "two per demo job and body, once however often it loads");
            Assert.True(table.entries[1].Name == "Gilded" && table.entries[1].Price == 50 && table.entries[0].State == 0, "the row's values, state 0");
            PlayerData data = SaveFixture.NewCharacter("Ann");
            PlayerProfile profile = SaveFixture.NewProfile();
            profile.SetValue(60);
            CharacterTierList tiers = table.CreateEntry(data);
            Assert.True(tiers.Entries.Count == 2 && tiers.Entries[0].State == 2 && tiers.Entries[1].State == 0, "after a reset entry 0 selected");
            profile.SetValue(49);
            Assert.True(!tiers.Buy(1) && tiers.Entries[1].State == 0 && profile.GetValue() == 49, "short: nothing changes");
            profile.SetValue(60);
            Assert.True(tiers.Buy(1) && profile.GetValue() == 10 && data.record.markers[1] == 1, "bought");
            Assert.True(tiers.Buy(1) && profile.GetValue() == 10, "an owned entry is not paid for again");
            tiers.Select(1);
            Assert.Equal("1 2 1", tiers.Entries[0].State + " " + tiers.Entries[1].State + " " + data.record.tier, "entry 1 selected");
            data.record.job = 7;
            Assert.Equal(0, table.CreateEntry(data).Entries.Count, "a job with no rows has no tiers");

            PackedRecordTable rows = RecordTableStore.Instance.tables[SoundTable.kTable];
            int body = rows.AccessInt(2, 3, 0, false), job = rows.AccessInt(2, 2, 0, false);
            rows.AccessInt(2, 2, 4, true);
            rows.AccessInt(2, 3, 0, true);
            try
            {
                Assert.Equal(1, SaveFixture.Errors(table.Load).Count, "a third row of one job and body is logged");
                Assert.Equal(3, table.entries.Count, "and left out");
            }
            finally
            {
                rows.AccessInt(2, 2, job, true);
                rows.AccessInt(2, 3, body, true);
            }
        }
    }
}
