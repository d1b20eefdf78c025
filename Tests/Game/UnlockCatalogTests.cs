using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The catalogues over the game's tables 46-48 and a character's bytes.
    public static class UnlockCatalogTests
    {
        static UnlockCatalog Loaded()
        {
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            store.MarkSlotRangeUsed(UnlockCatalog.FirstTable, UnlockCatalog.FirstTable + 2);
            store.ResetHeader(true, 100);
            store.Step();
            UnlockCatalog catalog = UnlockCatalog.Instance;
            catalog.LoadAll();
            return catalog;
        }

        public static void LoadingTwiceListsEachEntryOnce()
        {
            UnlockCatalog catalog = Loaded();
            catalog.LoadAll();
            Assert.Equal("11 11 11", catalog.list0.Count + " " + catalog.list1.Count + " " + catalog.list2.Count, "eleven entries each, loaded twice");
            CatalogEntry entry = catalog.list1[3];
            Assert.Equal("1 cat1.3 400 0", entry.Kind + " " + entry.Name + " " + entry.Value + " " + entry.State, "an entry as its row gives it");
        }

        public static void SelectingUnlockingAndDeselecting()
        {
            UnlockCatalog catalog = Loaded();
            var data = new PlayerData();
            CharacterRecord record = data.record;
            record.slotBytesA[5] = 2;
            record.appearance[0] = 6;
            UnlockTracker tracker = catalog.CreateTracker(data);
            Assert.Equal(2, catalog.list0[5].State, "the bytes read at creation");
            tracker.Select(0, 3);
            Assert.Equal("1 2 4", record.slotBytesA[5] + " " + record.slotBytesA[3] + " " + record.appearance[0], "entry 5 back to 1, 3 selected");
            Assert.Equal("1 2", catalog.list0[5].State + " " + catalog.list0[3].State, "the entries refreshed");
            tracker.Unlock(2, 10);
            Assert.Equal("1 1", record.slotBytesC[10] + " " + catalog.list2[10].State, "the last mapped entry unlocked");
            record.slotBytesB[0] = 2;
            tracker.Deselect(1);
            Assert.Equal("2 0 2", record.slotBytesB[0] + " " + record.appearance[1] + " " + catalog.list1[0].State,
                "deselecting nothing changes no byte but refreshes");
            tracker.Deselect(0);
            Assert.Equal("1 0", record.slotBytesA[3] + " " + record.appearance[0], "deselected");
            Assert.True(tracker.GetList(3) == null && tracker.GetList(1) == catalog.list1, "GetList(3) is null");
            tracker.SetState(3, 0, 1);
            tracker.SetState(1, 4, 1);
            Assert.Equal("1 0", record.slotBytesB[4] + " " + catalog.list1[4].State, "SetState stores without a refresh; kind 3 nothing");
        }

        // What a save may hold: fewer appearance values than catalogues, or a selection past the
        // entries. Selecting still works and keeps what was there.
        public static void ASavedRecordsOddBytesStillSelect()
        {
            UnlockCatalog catalog = Loaded();
            var data = new PlayerData();
            CharacterRecord record = data.record;
            record.appearance = new byte[] { 7 };
            UnlockTracker tracker = catalog.CreateTracker(data);
            tracker.Select(2, 1);
            Assert.Equal("7 0 2|2", string.Join(" ", System.Array.ConvertAll(record.appearance, b => b.ToString())) + "|" + record.slotBytesC[1],
                "grown to three, the first kept, entry 1 of catalogue 2 selected");
            record.appearance[1] = 200;
            tracker.Select(1, 0);
            Assert.Equal("1 2", record.appearance[1] + " " + record.slotBytesB[0], "the selection past the entries dropped, entry 0 selected");
        }

        public static void RefreshStopsAtAShortList()
        {
            UnlockCatalog catalog = Loaded();
            catalog.list2.RemoveRange(4, 7);
            var data = new PlayerData();
            data.record.slotBytesC[3] = 1;
            UnlockTracker tracker = catalog.CreateTracker(data);
            Assert.Equal(1, tracker.GetList(2)[3].State, "a list of four refreshed without an index error");
        }
    }
}
