using System;
using System.Globalization;
using System.IO;
using System.Threading;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The four save sections' layouts.
    public static class SaveSectionsTests
    {
        static Quest Define(int id, short chain)
        {
            var quest = new Quest { id = id, chainId = chain, kind = 1, groupId = 3 };
            QuestManager.Instance.Add(quest);
            return quest;
        }

        static QuestLog Log()
        {
            QuestManager.Instance.Clear();
            SaveFixture.NewCharacter("Ann");
            return new QuestLog();
        }

        public static void QuestLogsReadBackAndDropUnknownQuests()
        {
            QuestLog log = Log();
            byte[] empty = SaveFixture.Bytes(new QuestLogSection(log).Write);
            Assert.Equal("0 0 0 0 0 0 0 0", string.Join(" ", Array.ConvertAll(empty, b => b.ToString())), "an empty log is two zero ints");
            Quest a = Define(5, 2);
            Define(6, 2);
            var state = new QuestState { questId = 5, quest = a, status = 2, noticeShown = true };
            state.counters[7] = new QuestState.Conter("kills", 7, 1, 3, 4);
            state.counters[9] = new QuestState.Conter("", 9, 4, 0, 1);
            log.active.Add(state);
            log.active.Add(new QuestState { questId = 6, quest = QuestManager.Instance.Get(6), status = 1 });
            var when = new DateTime(2026, 1, 2, 3, 4, 5);
            log.completed.Add(new QuestCompleted { questId = 6, quest = QuestManager.Instance.Get(6), groupId = 3, completedAt = when });
            byte[] bytes = SaveFixture.Bytes(new QuestLogSection(log).Write);

            QuestManager.Instance.quests.Remove(6);
            var back = new QuestLog();
            var errors = SaveFixture.Errors(() => new QuestLogSection(back).Read(SaveFixture.Reader(bytes)));
            Assert.Equal(2, errors.Count, "the unknown quest's state and record dropped, logged: " + string.Join("|", errors.ToArray()));
            Assert.Equal(1, back.active.Count, "the known state read");
            QuestState s = back.active[0];
            Assert.True(s.questId == 5 && s.status == 2 && s.noticeShown && s.quest == a, "its values");
            Assert.Equal("kills 7 1 3 4|9 4 0 1", s.counters[7].name + " " + s.counters[7].key + " " + s.counters[7].kind + " " + s.counters[7].current
                + " " + s.counters[7].required + "|" + s.counters[9].name + s.counters[9].key + " " + s.counters[9].kind + " " + s.counters[9].current
                + " " + s.counters[9].required, "both counters");
            Define(6, 2);
            new QuestLogSection(back).Read(SaveFixture.Reader(bytes));
            Assert.True(back.completed.Count == 1 && back.completed[0].completedAt == when && back.completed[0].groupId == 3, "the record and its date");
        }

        public static void DatesReadUnderAnotherCulture()
        {
            QuestLog log = Log();
            Quest q = Define(5, 2);
            var when = new DateTime(2026, 11, 30, 23, 59, 58, 250);
            log.completed.Add(new QuestCompleted { questId = 5, quest = q, completedAt = when });
            CultureInfo before = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                byte[] bytes = SaveFixture.Bytes(new QuestLogSection(log).Write);
                Thread.CurrentThread.CurrentCulture = new CultureInfo("en-US");
                var back = new QuestLog();
                new QuestLogSection(back).Read(SaveFixture.Reader(bytes));
                Assert.Equal(when, back.completed[0].completedAt, "written under a decimal-comma culture, read under another");

                // The form older saves wrote: the current culture's general date.
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                byte[] old = SaveFixture.Bytes(w =>
                {
                    w.Write(0);
                    w.Write(1);
                    w.Write(5);
                    w.Write(0);
                    w.Write(new DateTime(2026, 11, 30, 23, 59, 58).ToString());
                });
                new QuestLogSection(back).Read(SaveFixture.Reader(old));
                Assert.Equal(new DateTime(2026, 11, 30, 23, 59, 58), back.completed[0].completedAt, "the current culture's form still reads");
                byte[] bad = SaveFixture.Bytes(w => { w.Write(0); w.Write(1); w.Write(5); w.Write(0); w.Write("not a date"); });
                Assert.Throws<SaveReadException>(() => new QuestLogSection(back).Read(SaveFixture.Reader(bad)), "a text that is no date fails");
                Assert.Equal(1, back.completed.Count, "and leaves the log as it was");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = before;
            }
        }

        static SlotEntry Entry(int itemId, int kind)
        {
            var data = new ItemData { kind = kind, uniqueNameKey = "u" + itemId, iconName = "icon", modelName = "model", subKind = 4, level = 3, quality = 2, bagSection = 1 };
            data.stats.Add(new ItemStat(2, 1.5f));
            data.extras.Add(new ItemGroup { name = "g", stats = { new ItemStat(1, 0.25f) } });
            data.prefixIds.Add(7);
            data.SetPrice(900);
            return new SlotEntry(itemId, data) { count = 2 };
        }

        // In both layouts: the older builds' one, and the game's own with an item id after each entry
        // (a story item is known by its key without it).
        public static void TheBagWritesWhatItReads()
        {
            foreach (bool ids in new[] { false, true })
                TheBagWritesWhatItReads(ids);
        }

        static void TheBagWritesWhatItReads(bool ids)
        {
            Func<int, int> id = n => ids ? n : 0;
            string layout = ids ? "with ids: " : "without ids: ";
            SaveFixture.NewCharacter("Ann");
            var bag = new ItemBag();
            bag.places[0] = Entry(11, 1);
            bag.occupied[0] = true;
            // Place 2 (entry 3) holds an item but is locked.
            bag.places[2] = Entry(12, 1);
            bag.occupied[2] = true;
            bag.unlocked[1] = true;
            bag.places[3] = Entry(13, 2);
            bag.places[3].data.bagSection = WeaponPickup.kBagSection;
            bag.occupied[3] = true;
            bag.slots[1] = Entry(14, 3);
            bag.stock[30] = new StockEntry(Entry(30, 9)) { count = 5 };
            bag.shopLists[2].Add(Entry(15, 4));
            bag.shopLists[2].Add(null);
            bag.offerDiscount = 20;
            bag.screenFlag = true;
            BagTimerStatics.storedValue = 3.5f;
            byte[] bytes = SaveFixture.Bytes(new ItemBagSection(bag, ids).Write);
            Assert.True(bag.restockRemaining == 600f && BagTimerStatics.secondTimer == 180f, "without a world state 600 and 180");

            var back = new ItemBag();
            back.slots[4] = Entry(99, 1);
            new ItemBagSection(back, ids).Read(SaveFixture.Reader(bytes));
            Assert.True(back.places[2] == null && back.occupied[2], "a locked place's entry is neither written nor read");
            Assert.True(back.places[3] != null && back.places[3].itemId == id(13), layout + "an open lockable place");
            SlotEntry first = back.places[0];
            ItemData d = first.data;
            Assert.Equal(id(11) + " 2 1 u11 icon model 4 3 2 1 2:1.5 g 1:0.25 7 900", first.itemId + " " + first.count + " " + d.kind + " " + d.uniqueNameKey
                + " " + d.iconName + " " + d.modelName + " " + d.subKind + " " + d.level + " " + d.quality + " " + d.bagSection + " "
                + d.stats[0].statId + ":" + d.stats[0].value.ToString(CultureInfo.InvariantCulture) + " " + d.extras[0].name + " "
                + d.extras[0].stats[0].statId + ":" + d.extras[0].stats[0].value.ToString(CultureInfo.InvariantCulture) + " " + d.prefixIds[0] + " "
                + d.GetPrice(), layout + "an entry's item record and its item id");
            Assert.True(back.slots.Count == 10 && back.slots[0] == null && back.slots[1].itemId == id(14) && back.slots[4] == null, layout + "the backpack, -1 missing");
            Assert.True(back.stock[30].count == 5 && back.stock[30].entry.itemId == 30, "the story item and its count");
            Assert.True(back.shopLists[2].Count == 2 && back.shopLists[2][0].itemId == id(15) && back.shopLists[2][1] == null, layout + "a shop list");
            Assert.True(back.offerDiscount == 20 && back.screenFlag && back.offerEntry == null && BagTimerStatics.storedValue == 3.5f, "the rest");
            Assert.True(ItemIcons.AtlasOf(d) != null && ItemIcons.AtlasOf(back.shopLists[2][0].data) != null, "read items carry the items' icon atlas");
            Assert.Equal("model weapon_sprite", d.spriteName + " " + back.places[3].data.spriteName, "and their sprites: the model's, a weapon's own");

            var cut = new byte[bytes.Length - 3];
            Array.Copy(bytes, cut, cut.Length);
            Assert.Throws<EndOfStreamException>(() => new ItemBagSection(back, ids).Read(SaveFixture.Reader(cut)), "a cut bag fails");
            Assert.True(back.places[0].itemId == id(11) && back.stock.Count == 1, layout + "and leaves the bag as it was");
        }

        // Saved seconds and the countdown the next level resumes from them.
        static readonly float[,] s_Restocks =
        {
            { 123f, 123f },
            { -5f, 0f },
            { 1e9f, 600f },
            { float.NaN, 0f },
        };

        static byte[] BagSavedWith(float seconds, bool stocked)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            var bag = new ItemBag();
            if (stocked)
                bag.shopLists[3].Add(Entry(15, 4));
            world.firstTimerRemaining = seconds;
            return SaveFixture.Bytes(new ItemBagSection(bag, true).Write);
        }

        public static void ALoadedBagResumesItsSavedRestock()
        {
            for (int row = 0; row < s_Restocks.GetLength(0); ++row)
            {
                float saved = s_Restocks[row, 0], expected = s_Restocks[row, 1];
                SaveFixture.NewCharacter("Ann");
                byte[] bytes = BagSavedWith(saved, true);
                WorldState world = GameApp.Instance.GetWorldState();
                world.dropTimer.Start(ItemBag.kRestockSeconds, false);
                world.firstTimerRemaining = ItemBag.kRestockSeconds;

                var back = new ItemBag();
                new ItemBagSection(back, true).Read(SaveFixture.Reader(bytes));
                string what = "saved " + saved + ": ";
                var again = new ItemBag();
                new ItemBagSection(again, true).Read(SaveFixture.Reader(SaveFixture.Bytes(new ItemBagSection(back, true).Write)));
                Assert.True(back.restockLoaded && (float.IsNaN(saved) ? float.IsNaN(again.restockRemaining) : again.restockRemaining == saved),
                            what + "a save before the next level keeps the read time, not the world's: " + again.restockRemaining);

                world.ResumeRestock(back);
                Assert.True(!back.restockLoaded && world.dropTimer.counting && Mathf.Abs(world.dropTimer.GetRemaining() - expected) < 0.01f,
                            what + "the level resumes the countdown at " + expected + ", not " + world.dropTimer.GetRemaining());
                Assert.True(world.firstTimerRemaining == expected && back.restockRemaining == expected, what + "and the next save writes it");
            }

            SaveFixture.NewCharacter("Ann");
            byte[] unstocked = BagSavedWith(123f, false);
            SaveFixture.NewCharacter("Ann");
            var bare = new ItemBag();
            new ItemBagSection(bare, true).Read(SaveFixture.Reader(unstocked));
            GameApp.Instance.GetWorldState().ResumeRestock(bare);
            Assert.True(!bare.restockLoaded && !GameApp.Instance.worldState.dropTimer.counting, "a shop never stocked is rolled anew, not left waiting 123 s");
        }

        public static void NpcStatesAndStats()
        {
            var table = new NpcStateTable();
            table.Add(new NpcStateEntry(4, "Bea", ""));
            table.Add(new NpcStateEntry(-2, "Cy", "gone"));
            byte[] bytes = SaveFixture.Bytes(new NpcStateSection(table).Write);
            var back = new NpcStateTable();
            back.Add(new NpcStateEntry(1, "Old", "x"));
            new NpcStateSection(back).Read(SaveFixture.Reader(bytes));
            Assert.Equal("2 4  -2 gone", back.table.Count + " " + back.table["Bea"].npcNumber + " " + back.GetState("Bea") + " " + back.table["Cy"].npcNumber
                + " " + back.GetState("Cy"), "the entries by name, an empty state kept");

            PlayerData data = SaveFixture.NewCharacter("Ann");
            data.SetGold(321);
            data.record.level = 7;
            data.statList.recordId = 3;
            byte[] stats = SaveFixture.Bytes(new StatListSection(data.statList).Write);
            var shortList = new FlagArray();
            shortList.counters.RemoveAt(43);
            Assert.Throws<SaveReadException>(() => new StatListSection(shortList).Read(SaveFixture.Reader(stats)), "more values than the list holds");
            Assert.Equal(-1, shortList.recordId, "fails before anything is stored");
            var list = new FlagArray();
            new StatListSection(list).Read(SaveFixture.Reader(stats));
            Assert.Equal("3 321 7", list.recordId + " " + list.counters[0] + " " + list.counters[22], "gold and level written into the values");
        }
    }
}
