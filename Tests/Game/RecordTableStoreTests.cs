using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The store over the game's archives and over the fixture archives of Tests/Game/Fixtures:
    // "fixtures/records/" (tables 0 widths, 1 texts, 2 no rows, 3 a descriptor past its row,
    // 4 after it; blob 0; layout 0 using material 0), "fixtures/fourgroups/" (a header of 4
    // groups), "fixtures/missing/" (the header alone) and "fixtures/short/" (a table archive
    // cut to half its length).
    public static class RecordTableStoreTests
    {
        const string kFixtures = "fixtures/records/";
        const string kTableSources = "fixtures/tablesources/";
        const int kGameTables = 75;

        static RecordTableStore Store(string prefix)
        {
            RecordTableStore.Prefix = prefix;
            var store = new RecordTableStore();
            store.EnsureLoaded();
            return store;
        }

        static void Restore()
        {
            RecordTableStore.Prefix = GameLiterals.Folders.Records;
        }

        static void Pass(RecordTableStore store)
        {
            store.ResetHeader(true, 100);
            Assert.True(store.Step(), "one call runs the pass");
        }

        static List<string> Errors(Action action)
        {
            var errors = new List<string>();
            foreach (KeyValuePair<LogType, string> message in EngineHost.CaptureLog(action))
            {
                if (message.Key == LogType.Error)
                    errors.Add(message.Value);
            }
            return errors;
        }

        static int Loaded<T>(T[] slots) where T : class
        {
            int count = 0;
            foreach (T slot in slots)
            {
                if (slot != null)
                    ++count;
            }
            return count;
        }

        public static void TheHeaderSizesTheSlotsAndLogsItsLabel()
        {
            try
            {
                RecordTableStore.Prefix = GameLiterals.Folders.Records;
                var store = new RecordTableStore();
                var log = EngineHost.CaptureLog(() => store.EnsureLoaded());
                Assert.Equal("record tables: Tarne game data", log[0].Value, "the label's line");
                Assert.Equal(kGameTables, store.tables.Length, "75 table slots");
                Assert.True(store.blobs == null && store.layouts == null, "the game has no blobs or layouts yet");
                Assert.True(store.materials.Length >= 1, "at least one material slot");
                Assert.Equal("areas", store.Names[44], "the name list");
                Assert.True(RecordTableStore.Instance == RecordTableStore.Instance, "one instance");
            }
            finally
            {
                Restore();
            }
        }

        public static void APassWithNoRequestsEndsInOneCall()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                Pass(store);
                Assert.Equal((byte)0, store.progress, "progress 0 with no steps");
                Assert.Equal(0, Loaded(store.tables) + Loaded(store.blobs) + Loaded(store.layouts), "nothing loaded");
                Assert.True(store.reader == null, "no archive open");
            }
            finally
            {
                Restore();
            }
        }

        public static void RequestedTablesAreReadAndTheRestSkipped()
        {
            try
            {
                RecordTableStore store = Store(GameLiterals.Folders.Records);
                store.MarkSlotRangeUsed(0, 28);
                store.MarkSlotUsed(39);
                Assert.Equal((short)32, store.totalSteps, "open, 30 records, close");
                store.ResetHeader(false, 100);
                while (store.phase < 4)
                    store.Step();
                Assert.Equal((short)32, store.stepsDone, "32 steps done");
                Assert.Equal((byte)100, store.progress, "all the weight");
                Assert.True(store.Step(), "the pass ends");
                Assert.True(store.totalSteps == 0 && store.stepsDone == 0, "Reset clears both");
                Assert.Equal(30, Loaded(store.tables), "30 tables");
                Assert.True(store.tables[28] != null && store.tables[39] != null && store.tables[29] == null && store.tables[44] == null,
                    "the requested ones only");

                RecordTableStore once = Store(GameLiterals.Folders.Records);
                once.MarkSlotRangeUsed(0, 28);
                once.MarkSlotUsed(39);
                Pass(once);
                Assert.Equal(30, Loaded(once.tables), "the same in one call");
            }
            finally
            {
                Restore();
            }
        }

        // Each call of a pass in step mode with two tables requested.
        public static void StepModeDoesOneUnitOfWorkACall()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.MarkSlotUsed(0);
                store.MarkSlotUsed(2);
                store.ResetHeader(false, 100);
                var expected = new[] {
                    new { Phase = 1, SubPhase = 0, Tables = 0, Open = false, What = "no layout work: the table phase" },
                    new { Phase = 1, SubPhase = 1, Tables = 0, Open = true, What = "the table archive opened" },
                    new { Phase = 1, SubPhase = 1, Tables = 1, Open = true, What = "table 0 read" },
                    new { Phase = 1, SubPhase = 1, Tables = 2, Open = true, What = "table 2 read" },
                    new { Phase = 1, SubPhase = 2, Tables = 2, Open = true, What = "no more work" },
                    new { Phase = 2, SubPhase = 0, Tables = 2, Open = false, What = "closed: the blob phase" },
                    new { Phase = 3, SubPhase = 0, Tables = 2, Open = false, What = "no blob work: the material phase" },
                    new { Phase = 3, SubPhase = 1, Tables = 2, Open = false, What = "materials counted" },
                    new { Phase = 4, SubPhase = 0, Tables = 2, Open = false, What = "materials done" },
                };
                foreach (var step in expected)
                {
                    Assert.True(!store.Step(), step.What + ": not over");
                    Assert.Equal(step.Phase + "." + step.SubPhase + " " + step.Tables + " " + step.Open,
                        store.phase + "." + store.subPhase + " " + Loaded(store.tables) + " " + (store.reader != null), step.What);
                }
                Assert.True(store.Step(), "the next call resets the pass");
                Assert.True(store.tables[0] != null && store.tables[2] != null, "both tables");
                Assert.Equal((byte)100, store.progress, "progress kept by the reset");
            }
            finally
            {
                Restore();
            }
        }

        public static void PendingLayoutsShareTheProgressWithMaterials()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.ResetHeader(false, 100);
                Assert.Equal("100 1", store.stepWeight + " " + store.materialWeight, "no layouts pending");
                store.RequestLayout(0);
                store.ResetHeader(false, 100);
                Assert.Equal("50 50", store.stepWeight + " " + store.materialWeight, "layouts pending");
                while (!store.Step())
                {
                }
                Assert.Equal((byte)100, store.progress, "steps and the material make up the whole");
            }
            finally
            {
                Restore();
            }
        }

        public static void RequestsAndReleasesOfEachArchive()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.MarkSlotUsed(0);
                store.RequestBlob(0);
                store.RequestLayout(0);
                store.MarkSlotUsed(kGameTables);
                store.RequestBlob(1);
                Assert.Equal((short)9, store.totalSteps, "three archives of one record; requests past the slots do nothing");
                Pass(store);
                Assert.Equal(-1, store.tables[0].AccessInt(0, 3, 0, false), "table 0 loaded");
                Assert.Equal("62 6C 6F 62 00 FF", BitConverter.ToString(store.blobs[0].data).Replace("-", " "), "the blob's bytes");
                Assert.Equal(new Vector2(530f, 345f), store.layouts[0].ItemPosition(0, 0, 0), "the layout record");

                store.MarkSlotUsed(0);
                Assert.True(store.totalSteps == 0 && !store.tablesPending, "a request of a loaded table changes nothing");
                store.ReleaseSlot(0);
                store.ReleaseBlob(0);
                Assert.True(store.tables[0] == null && store.tableRequests[0] == 0, "a released table");
                Assert.True(store.blobs[0] == null && store.blobRequests[0] == 0, "a released blob");

                store.MarkSlotUsed(1);
                store.ReleaseSlot(1);
                Assert.Equal((byte)1, store.tableRequests[1], "releasing a request not yet loaded leaves it standing");
                Pass(store);
                Assert.Equal("βeta", store.tables[1].AccessString(1, 0, "", false), "the next pass loads it");
                store.ReleaseSlotRange(0, 4);
                Assert.Equal(0, Loaded(store.tables), "a range released");
            }
            finally
            {
                Restore();
            }
        }

        public static void MaterialsLiveAsLongAsALoadedLayoutUsesThem()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.RequestLayout(0);
                Pass(store);
                Assert.Equal((byte)1, store.materialRefs[0], "one user");
                Assert.True(store.materials[0] != null, "material 0 loaded with it");
                store.ReleaseLayout(0, false);
                Assert.True(store.materialRefs[0] == 0 && store.materials[0] != null, "without a purge it stays until the next pass");
                Pass(store);
                Assert.True(store.materials[0] == null, "the next pass's material phase frees it");

                store.LoadLayoutNow(0);
                Assert.True(store.layouts[0] != null && store.materials[0] != null, "loaded again in one call");
                store.ReleaseLayout(0, true);
                Assert.True(store.layouts[0] == null && store.layoutRequests[0] == 0, "released");
                Assert.True(store.materials[0] == null, "a purging release frees it at once");
            }
            finally
            {
                Restore();
            }
        }

        public static void AHeaderOfFourGroupsFailsUntilAGoodOneIsThere()
        {
            try
            {
                RecordTableStore.Prefix = "fixtures/fourgroups/";
                var store = new RecordTableStore();
                Assert.Throws<RecordReadException>(() => store.EnsureLoaded(), "record tables: the header has 4 index groups, not 5", "four groups");
                Assert.True(!store.loaded && store.tables == null && store.indexGroups == null, "nothing sized, not loaded");
                RecordTableStore.Prefix = kFixtures;
                store.EnsureLoaded();
                Assert.True(store.loaded && store.tables.Length == kGameTables, "a later call against a good header");
            }
            finally
            {
                Restore();
            }
        }

        public static void IndexPositionsOutOfOrderRefuseTheHeader()
        {
            var cases = new[] {
                new { Positions = new[] { 0, -4 }, Message = "record tables: index group 1: record 1 at -4" },
                new { Positions = new[] { 8, 4 }, Message = "record tables: index group 1: record 1 at 4, before record 0 at 8" },
            };
            foreach (var c in cases)
            {
                var bytes = new System.IO.MemoryStream();
                var writer = new System.IO.BinaryWriter(bytes);
                writer.Write(5 << 24);
                writer.Write((short)0);
                writer.Write((short)0);
                writer.Write((short)c.Positions.Length);
                foreach (int position in c.Positions)
                    writer.Write(position);
                writer.Write((short)0);
                writer.Write((short)1);
                writer.Write(0);
                writer.Write((short)0);
                writer.Flush();
                var store = new RecordTableStore();
                var reader = new System.IO.BinaryReader(new System.IO.MemoryStream(bytes.ToArray()));
                Assert.Throws<RecordReadException>(() => store.ReadHeader(reader), c.Message, c.Message);
                Assert.True(store.tables == null, "nothing sized");
            }
            // The game's table archive cut to half its length: the tables in its first half load,
            // the last one is refused on its own and reported.
            try
            {
                RecordTableStore store = Store("fixtures/short/");
                store.MarkSlotUsed(0);
                store.MarkSlotUsed(74);
                List<string> errors = Errors(() => Pass(store));
                Assert.Equal(1, errors.Count, "one error: " + string.Join("|", errors));
                Assert.True(errors[0].StartsWith("record tables: table 74 does not fit: the index puts it at ", StringComparison.Ordinal)
                    && errors[0].Contains(", the archive has "), "the record past the end named: " + errors[0]);
                Assert.True(store.tables[0] != null && store.tables[0].rowCount > 0, "a table before it loads");
                Assert.True(store.tables[74] == null && store.tableRequests[74] == 1, "the one past the end not read, its request standing");
            }
            finally
            {
                Restore();
            }
        }

        public static void AMissingArchiveLoadsNothingAndThePassGoesOn()
        {
            try
            {
                RecordTableStore store = Store("fixtures/missing/");
                store.MarkSlotUsed(0);
                store.RequestBlob(0);
                List<string> errors = Errors(() => Pass(store));
                Assert.Equal("record tables: resource fixtures/missing/tables missing|record tables: resource fixtures/missing/blobs missing",
                    string.Join("|", errors), "each missing archive named");
                Assert.True(store.reader == null && store.stream == null, "no reader left");
                Assert.True(store.tables[0] == null && store.tableRequests[0] == 1, "the table's request stands");
                Assert.True(store.blobs[0] == null && store.blobRequests[0] == 1, "the blob's too");
                Assert.True(store.phase == 0 && !store.tablesPending && !store.blobsPending, "the pass ran to its end");
            }
            finally
            {
                Restore();
            }
        }

        public static void AnUnreadableRecordStaysUnloadedAndReadingGoesOn()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.MarkSlotRangeUsed(2, 4);
                List<string> errors = Errors(() => Pass(store));
                Assert.Equal("record tables: table 3 unreadable: column 0 (value): word 200 of a row of 1 words",
                    string.Join("|", errors), "the table and the reason");
                Assert.True(store.tables[3] == null && store.tableRequests[3] == 1, "its slot empty, its request standing");
                Assert.Equal(9, store.tables[4].AccessInt(0, 0, 0, false), "the next table read from its own position");
                Assert.Equal((short)0, store.tables[2].rowCount, "a table of no rows");
            }
            finally
            {
                Restore();
            }
        }

        // Every packed table of the game reads back as its source gives it.
        public static void EveryGameTableReadsBackAsItsSource()
        {
            try
            {
                RecordTableStore store = Store(GameLiterals.Folders.Records);
                store.MarkSlotRangeUsed(0, kGameTables - 1);
                Pass(store);
                Assert.Equal(kGameTables, Loaded(store.tables), "75 tables");
                int sources = 0;
                for (int i = 0; i < kGameTables; ++i)
                {
                    PackedRecordTable table = store.tables[i];
                    string name = store.Names[i];
                    if (name == "")
                    {
                        Assert.True(table.columnCount == 1 && table.rowCount == 0, "table " + i + " unlisted: one column, no rows");
                        continue;
                    }
                    ++sources;
                    string path = kTableSources + i.ToString("00", CultureInfo.InvariantCulture) + "-" + name;
                    var source = Resources.Load(path) as TextAsset;
                    Assert.True(source != null, path + " in the test project");
                    string[] lines = source.text.Replace("\r\n", "\n").TrimEnd('\n').Split('\n');
                    string[] header = lines[0].Split('\t');
                    Assert.Equal(string.Join(",", header), string.Join(",", table.columnNames), path + ": the columns");
                    Assert.Equal(lines.Length - 1, (int)table.rowCount, path + ": the rows");
                    for (int row = 1; row < lines.Length; ++row)
                    {
                        string[] cells = lines[row].Split('\t');
                        for (int c = 0; c < cells.Length; ++c)
                        {
                            string where = path + " row " + row + " " + header[c];
                            if ((table.columnDescriptors[c] & 255) == 0)
                                Assert.Equal(cells[c], table.AccessString(row - 1, c, "", false), where);
                            else
                                Assert.Equal(unchecked((int)long.Parse(cells[c], CultureInfo.InvariantCulture)), table.AccessInt(row - 1, c, 0, false), where);
                        }
                    }
                }
                Assert.True(sources >= 2, "the game's sources were compared");
            }
            finally
            {
                Restore();
            }
        }

        public static void FixtureWidthsReadBackSignedOnlyAtThirtyTwoBits()
        {
            try
            {
                RecordTableStore store = Store(kFixtures);
                store.MarkSlotUsed(0);
                Pass(store);
                PackedRecordTable widths = store.tables[0];
                Assert.Equal("1 127 4095 -1 ünï ✓", widths.AccessInt(0, 0, 0, false) + " " + widths.AccessInt(0, 1, 0, false) + " "
                    + widths.AccessInt(0, 2, 0, false) + " " + widths.AccessInt(0, 3, 0, false) + " " + widths.AccessString(0, 4, "", false),
                    "the widest values");
                Assert.Equal(int.MaxValue, widths.AccessInt(1, 3, 0, false), "a whole word");
                Assert.Equal("", widths.AccessString(1, 4, "", false), "an empty text");
            }
            finally
            {
                Restore();
            }
        }
    }
}
