using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Quest definitions built from fixture record tables: the kinds' counters, texts, completion,
    // repeat and prerequisite rules, the reward roll, and records the rebuild skips.
    [PureManaged]
    public static class QuestRulesTests
    {
        // A table whose columns are texts where the first row that fills them gives a string.
        static PackedRecordTable Table(int columns, params object[][] rows)
        {
            var table = new PackedRecordTable { rowCount = (short)rows.Length, columnCount = (short)columns };
            table.columnDescriptors = new int[columns];
            int words = 0, texts = 0;
            for (int c = 0; c < columns; ++c)
            {
                bool isText = false;
                foreach (object[] row in rows)
                {
                    if (c < row.Length && row[c] != null)
                    {
                        isText = row[c] is string;
                        break;
                    }
                }
                table.columnDescriptors[c] = isText ? texts++ << 8 : 1 | words++ << 8 | 32 << 24;
            }
            table.rowTexts = new string[rows.Length][];
            table.rowWords = new int[rows.Length][];
            for (int r = 0; r < rows.Length; ++r)
            {
                table.rowTexts[r] = new string[texts];
                for (int t = 0; t < texts; ++t)
                    table.rowTexts[r][t] = "";
                table.rowWords[r] = new int[words];
                for (int c = 0; c < rows[r].Length; ++c)
                {
                    if (rows[r][c] is string)
                        table.AccessString(r, c, (string)rows[r][c], true);
                    else if (rows[r][c] != null)
                        table.AccessInt(r, c, (int)rows[r][c], true);
                }
            }
            return table;
        }

        // A quest-table row: id, chain, offer group, kind, kind record and the texts and reward
        // cells a test sets.
        static object[] QuestRow(int id, int kind, int kindRecord, int chain = 0, int group = 0, Dictionary<int, object> cells = null)
        {
            var row = new object[52];
            for (int c = 0; c < row.Length; ++c)
                row[c] = 0;
            foreach (int c in new[] { 1, 7, 8, 30, 32, 34, 38, 42, 43, 44, 45, 46, 50, 51 })
                row[c] = "";
            row[0] = id;
            row[2] = group;
            row[3] = chain;
            row[39] = kind;
            row[40] = kindRecord;
            if (cells != null)
                foreach (KeyValuePair<int, object> cell in cells)
                    row[cell.Key] = cell.Value;
            return row;
        }

        sealed class FakeBag : IQuestBag
        {
            public readonly Dictionary<short, int> counts = new Dictionary<short, int>();

            public int CountItems(short itemId)
            {
                int n;
                return counts.TryGetValue(itemId, out n) ? n : 0;
            }

            public bool HasItems(short itemId, int n) { return CountItems(itemId) >= n; }

            public void RemoveItems(short itemId, int n)
            {
                if (CountItems(itemId) >= n)
                    counts[itemId] = CountItems(itemId) - n;
            }

            public void AddStock(short itemId, bool online) { counts[itemId] = CountItems(itemId) + 1; }
        }

        sealed class Fixture : IDisposable
        {
            public readonly FakeBag bag = new FakeBag();
            public readonly List<string> lines = new List<string>();
            public readonly GameConfig config = new GameConfig();
            public readonly RecordTableStore store = new RecordTableStore();
            readonly Action<LogType, string> mPreviousLog;

            public Fixture()
            {
                mPreviousLog = QuestManager.Log;
                QuestManager.Log = (type, text) => lines.Add(text);
                Quest.BagOverride = bag;
                store.tables = new PackedRecordTable[38];
                config.specialItemsByName["gem"] = new SpecialItemConfig { id = 501, name = "gem", text2 = "Gem" };
                config.specialItemsByName["ore"] = new SpecialItemConfig { id = 502, name = "ore", text2 = "Ore" };
                config.specialItemsByName["potion"] = new SpecialItemConfig { id = 503, name = "potion", text2 = "Potion", value5 = 4 };
                config.npcs["Mira"] = new NpcConfig { id = 7, name = "Mira", points = new PointList() };
                store.tables[37] = Table(2, new object[] { 7, "Mira" }, new object[] { 8, "Oskar" });
                // Tally kind record 0: trooper code 12 five times.
                store.tables[30] = Table(15, new object[] { 12, "trooper", 5, 1, "1:2", 0, "", 0, 0, "", 0, "", 0, 0, "" });
                // Delivery record 0: two gems, an ore of count 0, to Mira.
                store.tables[32] = Table(10, new object[] { "gem", 2, "ore", 0, "", 0, "Mira", 2, "3:4", "quest.deliver" });
                store.tables[33] = Table(3, new object[] { "Oskar", 1, "quest.report" });
                // Collect record 0: three gems and an inactive ore; record 1 names an unknown item.
                store.tables[34] = Table(12,
                    new object[] { "gem", 3, 2, "5:6,7:8", "ore", 0, 2, "9:9", "", 0, 0, "" },
                    new object[] { "nothing", 1, 0, "", "", 0, 0, "", "", 0, 0, "" });
            }

            public void Build(params object[][] questRows)
            {
                store.tables[29] = Table(52, questRows);
                QuestManager.Instance.Build(new QuestTables(store, config, new System.Random(5)));
            }

            public void Dispose()
            {
                QuestManager.Log = mPreviousLog;
                Quest.BagOverride = null;
                QuestManager.Instance.Clear();
                LocalizationManager.Instance.texts.Clear();
            }
        }

        public static void RepeatAfterDays()
        {
            var last = new DateTime(2026, 3, 1, 12, 0, 0);
            var cases = new[] {
                new { days = 127, after = 0.0, available = true },
                new { days = 0, after = 400.0, available = false },
                new { days = 3, after = 2.999, available = false },
                new { days = 3, after = 3.0, available = true },
            };
            foreach (var c in cases)
            {
                var q = new Quest(1) { repeatDays = (byte)c.days };
                Assert.Equal(c.available, q.IsRepeatAvailable(last, last.AddDays(c.after)), c.days + " days, " + c.after + " after");
            }
        }

        public static void LevelColorByDifference()
        {
            var differences = new[] { -3, -2, -1, 0, 1, 2, 5 };
            var expected = new[] { 0, 0, 1, 2, 3, 4, 4 };
            for (int i = 0; i < differences.Length; ++i)
                Assert.Equal(expected[i], NpcDialogScreen.LevelColorIndex(differences[i]), "difference " + differences[i]);
        }

        public static void PrerequisiteChains()
        {
            using (var f = new Fixture())
            {
                f.Build(QuestRow(1, 4, 0, 5), QuestRow(2, 4, 0, 5), QuestRow(3, 4, 0, 6, 0, new Dictionary<int, object> { { 11, 5 } }));
                var log = new QuestLog();
                Assert.True(((QuestPrerequisite)QuestManager.Instance.Get(1).prerequisite).IsMet(log), "chain 0 is met");
                var missing = new QuestPrerequisite { requiredChain = 44 };
                Assert.True(missing.IsMet(log), "a chain with no quests is met");
                var p = (QuestPrerequisite)QuestManager.Instance.Get(3).prerequisite;
                Assert.Equal((short)5, p.requiredChain, "column 11");
                log.completed.Add(new QuestCompleted { questId = 1 });
                Assert.True(!p.IsMet(log), "one of chain 5 still open");
                log.completed.Add(new QuestCompleted { questId = 2 });
                Assert.True(p.IsMet(log), "all of chain 5 done");
            }
        }

        public static void RebuildSkipsBadRecordsAndKeepsTheRest()
        {
            using (var f = new Fixture())
            {
                f.Build(QuestRow(1, 1, 0, 2, 3), QuestRow(1, 4, 0, 2, 3), QuestRow(2, 5, 1, 2, 3), QuestRow(3, 5, 9, 2, 3),
                    QuestRow(4, 9, 0, 2, 3), QuestRow(5, 4, 0, 2, 3));
                Dictionary<int, Quest> quests = QuestManager.Instance.quests;
                Assert.Equal("1 5", string.Join(" ", new List<int>(quests.Keys).ConvertAll(k => k.ToString()).ToArray()), "the good records load");
                Assert.True(quests[1] is TallyQuest, "the first of a repeated id is kept");
                foreach (string part in new[] { "quest 1 skipped", "quest 2 skipped: no item \"nothing\"", "quest 3 skipped: kind record 9", "quest 4 skipped: kind 9" })
                    Assert.True(f.lines.Exists(l => l.Contains(part)), "a line: " + part);
                f.Build(QuestRow(1, 1, 0, 2, 3), QuestRow(5, 4, 0, 2, 3));
                f.Build(QuestRow(1, 1, 0, 2, 3), QuestRow(5, 4, 0, 2, 3));
                Assert.True(QuestManager.Instance.ByChain[2].Count == 2 && QuestManager.Instance.ByOffer[3].Count == 2, "rebuilt twice: each quest once per grouping");
                Assert.True(QuestManager.Instance.ByChain[2][0].id == 1, "in table order");
                Assert.Throws<IndexOutOfRangeException>(() => QuestManager.Instance.Build(new QuestTables(new RecordTableStore { tables = new PackedRecordTable[29] }, f.config, new System.Random())),
                    "a store without the quest table ends the build");
            }
        }

        public static void TallyAndCollectCountersAndTexts()
        {
            using (var f = new Fixture())
            {
                LocalizationManager.Instance.texts["quest.kill"] = "Troopers {0}";
                LocalizationManager.Instance.texts["quest.gems"] = "Gems {0} ore {1}";
                f.Build(QuestRow(1, 1, 0, 0, 0, new Dictionary<int, object> { { 8, "quest.kill" } }),
                    QuestRow(2, 5, 0, 0, 0, new Dictionary<int, object> { { 8, "quest.gems" }, { 50, "quest.gems" } }));
                var tally = new QuestState { quest = QuestManager.Instance.Get(1) };
                tally.quest.Start(tally.counters);
                QuestState.Conter kills = tally.counters[12];
                Assert.True(tally.counters.Count == 1 && kills.required == 5 && kills.kind == 0 && kills.name == "trooper", "one kill counter of 5");
                Assert.Equal("Troopers 0/5", tally.quest.GetObjectiveText(null), "no counters: 0");
                Assert.Equal("Troopers 5/5", tally.quest.GetDoneObjectiveText(), "done text");
                kills.current = 4;
                Assert.True(!tally.quest.IsComplete(tally), "4 of 5");
                kills.current = 5;
                Assert.True(tally.quest.IsComplete(tally) && tally.quest.GetMarkerPoints(tally).ContainsKey("1_0"), "5 of 5, its marker");

                f.bag.counts[501] = 1;
                var collect = new QuestState { quest = QuestManager.Instance.Get(2) };
                collect.quest.Start(collect.counters);
                Assert.True(collect.counters.Count == 1 && collect.counters[501].current == 1 && collect.counters[501].name == "gem", "count 0 makes no counter; the bag's gem counts");
                Assert.Equal("Gems 0/3 ore {1}", collect.quest.GetObjectiveText(null), "count 0 keeps its placeholder");
                Assert.Equal("Gems 1/3 ore {1}", collect.quest.GetProgressText(collect.counters), "progress from the counter");
                Dictionary<string, PointList> markers = collect.quest.GetMarkerPoints(collect);
                Assert.True(markers.Count == 1 && markers["2_0"].entries.Count == 2 && markers["2_0"].value == 2, "only the active entry marks, area 2");
                collect.quest.SetPointState(501, 1, 1);
                collect.quest.SetPointState(501, 5, 1);
                Assert.True(markers["2_0"].entries[1].value == 1 && f.lines.Exists(l => l.Contains("quest 2: no point 5")), "a point set, one past the end logged");
                collect.counters[501].current = 3;
                f.bag.counts[501] = 3;
                Assert.True(collect.quest.IsComplete(collect) && collect.quest.GetMarkerPoints(collect).Count == 0, "3 of 3: complete, no marker");
                collect.quest.OnComplete(collect.counters);
                Assert.Equal(0, f.bag.CountItems(501), "handing in takes the three");
            }
        }

        // Kind 6 counts a threshold or a one-off condition under key 0 and marks its areas; kind 7
        // looks for one of each item, counting what the bag holds, and takes them back.
        public static void MilestoneAndSearch()
        {
            using (var f = new Fixture())
            {
                f.store.tables[35] = Table(8, new object[] { 1, 0, 10, 2, "1:2", 0, "", 0 }, new object[] { 0, 0, 0, 0, "", 0, "", 1 });
                f.store.tables[36] = Table(15, new object[] { 3, "5:6", "gem", 0, "", "", 4, "7:8", "ore", 0, "", "", 0, "", "" });
                f.Build(QuestRow(1, 6, 0), QuestRow(2, 6, 1), QuestRow(3, 7, 0));
                var threshold = new QuestState { quest = QuestManager.Instance.Get(1) };
                threshold.quest.Start(threshold.counters);
                Assert.True(threshold.counters.Count == 1 && threshold.counters[0].kind == 3 && threshold.counters[0].required == 10, "a threshold of 10");
                Dictionary<string, PointList> marks = threshold.quest.GetMarkerPoints(threshold);
                Assert.True(marks.Count == 1 && marks["0"].value == 2 && marks["0"].entries.Count == 1, "one marked area, 2");
                var once = new QuestState { quest = QuestManager.Instance.Get(2) };
                once.quest.Start(once.counters);
                Assert.True(once.counters.Count == 1 && once.counters[0].kind == 4 && once.counters[0].required == 1, "a one-off condition");

                f.bag.counts[501] = 1;
                var search = new QuestState { quest = QuestManager.Instance.Get(3) };
                search.quest.Start(search.counters);
                Assert.True(search.counters.Count == 2 && search.counters[501].current == 1 && search.counters[502].current == 0, "one counter per item, the bag's gem counted");
                Assert.True(!search.quest.IsComplete(search), "no ore yet");
                Dictionary<string, PointList> spots = search.quest.GetMarkerPoints(search);
                Assert.True(spots.Count == 1 && spots.ContainsKey("3_1") && spots["3_1"].value == 4, "only the ore still sought marks its spots, area 4");
                search.quest.SetPointState(502, 0, 1);
                search.quest.SetPointState(502, 1, 1);
                search.quest.SetPointState(503, 0, 1);
                Assert.True(spots["3_1"].entries.Count == 1 && spots["3_1"].entries[0].value == 1, "its spot searched; one past the end and another item change nothing");
                search.quest.Release(search.counters);
                Assert.True(spots["3_1"].entries[0].value == 0 && f.bag.CountItems(501) == 0, "dropped: the spots unsearched, the gem counted taken back");
                f.bag.counts[501] = 1;
                f.bag.counts[502] = 1;
                Assert.True(search.quest.IsComplete(search), "one of each");
                search.quest.OnComplete(search.counters);
                Assert.True(f.bag.CountItems(501) == 0 && f.bag.CountItems(502) == 0, "handing in takes both");
            }
        }

        public static void DeliveryAndReport()
        {
            using (var f = new Fixture())
            {
                f.Build(QuestRow(1, 3, 0), QuestRow(2, 4, 0, 0, 0, new Dictionary<int, object> { { 8, "quest.report.objective" } }));
                var delivery = new QuestState { quest = QuestManager.Instance.Get(1) };
                delivery.quest.Start(delivery.counters);
                Assert.True(delivery.counters.Count == 2 && delivery.counters[501].current == 2 && delivery.counters[501].required == 2, "one item counter 2 of 2");
                Assert.True(delivery.counters[7].kind == 2 && delivery.counters[7].required == 1, "the destination counter");
                Assert.Equal(1, f.bag.CountItems(501), "one gem handed over");
                Assert.Equal("2/2\n", delivery.quest.GetDoneObjectiveText(), "done text of the one item");
                delivery.counters[7].current = 1;
                Assert.True(!delivery.quest.IsComplete(delivery), "one gem of two held");
                f.bag.counts[501] = 2;
                Assert.True(delivery.quest.IsComplete(delivery), "two held and there");
                var again = new Dictionary<int, QuestState.Conter>();
                delivery.quest.Restart(again);
                Assert.True(again.Count == 2 && f.bag.CountItems(501) == 2, "a restart hands nothing over");

                var report = new QuestState { quest = QuestManager.Instance.Get(2) };
                report.quest.Start(report.counters);
                Assert.True(report.counters.Count == 0 && report.quest.IsComplete(report), "complete when held");
                Assert.True(report.quest.GetObjectiveText(null) == "" && report.quest.GetDoneObjectiveText() == "", "empty objective texts");
                Assert.Equal((short)8, ((ReportQuest)report.quest).characterId, "the character's id from table 37");
            }
        }

        public static void RewardSlots()
        {
            using (var f = new Fixture())
            {
                var cells = new Dictionary<int, object> { { 28, 120 }, { 29, 50 }, { 30, "potion" }, { 31, 1 }, { 32, "gem" }, { 33, 0 }, { 34, "unknown" }, { 35, 2 }, { 42, "Mira" }, { 45, "Oskar" } };
                var rows = new List<object[]>();
                for (int i = 0; i < 40; ++i)
                    rows.Add(QuestRow(i + 1, 4, 0, 0, 0, cells));
                f.Build(rows.ToArray());
                var rolls = new HashSet<int>();
                foreach (Quest q in QuestManager.Instance.quests.Values)
                {
                    Assert.True(q.reward.items.Count == 1 && q.reward.items[0].itemId == 503, "count 0 and an unknown name are skipped");
                    rolls.Add(q.reward.items[0].roll);
                }
                Assert.True(rolls.SetEquals(new[] { 1, 2, 3, 4 }), "rolls of 1 to 4: " + string.Join(",", new List<int>(rolls).ConvertAll(r => r.ToString()).ToArray()));
                Quest first = QuestManager.Instance.Get(1);
                Assert.True(first.reward.experience == 120 && first.reward.money == 50, "experience and money");
                Assert.True(first.giver == 7 && first.reporter == 8, "giver and turn-in ids from table 37");
            }
        }
    }
}
